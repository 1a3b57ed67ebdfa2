<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TCalculatorInputDialog</name>
    <message>
        <source>Calculator Input</source>
        <translation>Rechner-Eingabe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TCreditsPage</name>
    <message>
        <source>Calculator is written by </source>
        <translation>Der Rechner wurde geschrieben von </translation>
    </message>
</context>
<context>
    <name>TDatabasePage</name>
    <message>
        <source>Insert Column</source>
        <translation>Spalte einfügen</translation>
    </message>
    <message>
        <source>Delete Column</source>
        <translation>Spalte löschen</translation>
    </message>
    <message>
        <source>Append Column</source>
        <translation>Spalte anhängen</translation>
    </message>
    <message>
        <source>Append Row</source>
        <translation>Zeile anhängen</translation>
    </message>
    <message>
        <source>Field Name...</source>
        <translation>Feldname...</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Enter Fieldname:</source>
        <translation>Feldname eingeben:</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to the table %1?</source>
        <translation>Änderungen an der Tabelle %1 speichern?</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Vorn Help</source>
        <translation>Vorn-Hilfe</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Help is not available&lt;/h3&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Die Hilfe ist nicht verfügbar&lt;/h3&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde nicht gefunden.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>TLiveResults</name>
    <message>
        <source>&amp;Live Results</source>
        <translation>&amp;Live-Ergebnisse</translation>
    </message>
    <message>
        <source>live run stopped here after %1 lines</source>
        <translation>Live-Lauf hier nach %1 Zeilen angehalten</translation>
    </message>
    <message>
        <source>live run stopped here: no answer for this input</source>
        <translation>Live-Lauf hier angehalten: keine Antwort für diese Eingabe</translation>
    </message>
    <message>
        <source>live: %1 lines in %2 ms</source>
        <translation>live: %1 Zeilen in %2 ms</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>Daten&amp;satz</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Vorn by </source>
        <translation>Vorn von </translation>
    </message>
    <message>
        <source>
Version </source>
        <translation>
Version </translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Spei&amp;chern</translation>
    </message>
    <message>
        <source>R&amp;eopen</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>running...</source>
        <translation>läuft...</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>E&amp;ditor</source>
        <translation>E&amp;ditor</translation>
    </message>
    <message>
        <source>De&amp;bug</source>
        <translation>&amp;Debuggen</translation>
    </message>
    <message>
        <source>Toggle &amp;Breakpoint</source>
        <translation>&amp;Haltepunkt ein/aus</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>&amp;Einzelschritt</translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation>Bis zum &amp;Cursor</translation>
    </message>
    <message>
        <source>C&amp;ontinue	F9</source>
        <translation>&amp;Fortsetzen	F9</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Variables</source>
        <translation>&amp;Variablen</translation>
    </message>
    <message>
        <source>Values &amp;Beside Lines</source>
        <translation>&amp;Werte neben den Zeilen</translation>
    </message>
</context>
<context>
    <name>TProgramPage</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Seconds: </source>
        <translation>Sekunden: </translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Save changes to the program %1?</source>
        <translation>Änderungen am Programm %1 speichern?</translation>
    </message>
</context>
<context>
    <name>TRecordPage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FileQuestions</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
</context>
<context>
    <name>TEditMenu</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>TableEdits</name>
    <message>
        <source>Field Name</source>
        <translation>Feldname</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Record OK</source>
        <translation>Datensatz OK</translation>
    </message>
    <message>
        <source>Delete Column</source>
        <translation>Spalte löschen</translation>
    </message>
    <message>
        <source>Move Column</source>
        <translation>Spalte verschieben</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>Record %1 (%2)</source>
        <translation>Datensatz %1 (%2)</translation>
    </message>
    <message>
        <source>%1 emptied; Ctrl+Z brings it back</source>
        <translation>%1 geleert; Strg+Z holt ihn zurück</translation>
    </message>
    <message>
        <source>%1 deleted; Ctrl+Z brings it back</source>
        <translation>%1 gelöscht; Strg+Z holt ihn zurück</translation>
    </message>
    <message>
        <source>Insert Record</source>
        <translation>Datensatz einfügen</translation>
    </message>
    <message>
        <source>Insert Column</source>
        <translation>Spalte einfügen</translation>
    </message>
    <message>
        <source>Append Column</source>
        <translation>Spalte anhängen</translation>
    </message>
    <message>
        <source>Append Row</source>
        <translation>Zeile anhängen</translation>
    </message>
</context>
</TS>
