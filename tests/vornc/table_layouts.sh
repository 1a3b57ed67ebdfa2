#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tables laid out as their producers write them: each opens with its columns, and GET finds every
# field by the name its header gives, blanks, byte-order mark and quotes as the producer left them.
#   table_layouts.sh VORNC
set -u
vornc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

# Every field of the header Id, Unit Price, Qty, and what the record at --row 2 holds in them.
printf '%s\r\n' 'a get Id' 'b get Unit Price' 'c get qty' 'print a' 'print b' 'print c' >all.kcp

# LAYOUT BYTES EXPECTED (the three values of the second record)
check() {
    local layout=$1 bytes=$2 expected=$3 got
    printf "$bytes" >"$layout.csv"
    got=$("$vornc" --record "$layout.csv" --row 2 all.kcp 2>"$layout.err" | tr -d '\r' | paste -sd' ')
    if [ "$got" != "$expected" ]; then
        echo "$layout: got '$got', expected '$expected'"; head -c 400 "$layout.err"; failed=1
    fi
}
bom='\357\273\277'
check comma_crlf_minimal 'Id,Unit Price,Qty\r\n1,25,3\r\n4,55,6\r\n' '4 55 6'
check comma_lf 'Id,Unit Price,Qty\n1,25,3\n4,55,6\n' '4 55 6'
check semicolon_with_bom "${bom}"'Id;Unit Price;Qty\r\n1;25;3\r\n4;55;6\r\n' '4 55 6'
check tab 'Id\tUnit Price\tQty\r\n1\t25\t3\r\n4\t55\t6\r\n' '4 55 6'
check quote_all_lf '"Id","Unit Price","Qty"\n"1","25","3"\n"4","55","6"\n' '4 55 6'
check quote_all_with_bom "${bom}"'"Id","Unit Price","Qty"\r\n"1","25","3"\r\n"4","55","6"\r\n' '4 55 6'
check empty_cells_as_nothing 'Id;Unit Price;Qty;Note\r\n1;;3;\r\n4;55;6;\r\n' '4 55 6'
check empty_cell_in_the_first_record 'Id;Unit Price;Qty\r\n;;3\r\n4;55;6\r\n' '4 55 6'
check quoted_semicolons 'Id;Unit Price;Qty\r\n"1;2";25;3\r\n4;55;6\r\n' '4 55 6'
check lf_inside_quotes 'Id,Unit Price,Qty,Note\n1,25,3,"one\ntwo"\n4,55,6,x\n' '4 55 6'
check trailing_blank 'Id ,Unit Price, Qty \r\n1,25,3\r\n4,55,6\r\n' '4 55 6'

# A header alone: the fields are there, their record is empty.
printf 'Id,Unit Price,Qty\r\n' >header_alone.csv
"$vornc" --record header_alone.csv all.kcp >/dev/null 2>header_alone.err
grep -q 'invalid field value in Id' header_alone.err || { echo "header alone: $(head -c 300 header_alone.err)"; failed=1; }
# 2 x 2: both fields.
printf 'Id,Qty\r\n7,9\r\n' >two_by_two.csv
printf '%s\r\n' 'a get id' 'c get Qty' 'print a' 'print c' >two.kcp
got=$("$vornc" --record two_by_two.csv two.kcp 2>/dev/null | tr -d '\r' | paste -sd' ')
[ "$got" = "7 9" ] || { echo "2 x 2: got '$got'"; failed=1; }

exit $failed
