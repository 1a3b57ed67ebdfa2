<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TAccessibleChrome</name>
    <message>
        <source>Main menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <source>The commands of the window</source>
        <translation>Die Befehle des Fensters</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>The table, the record, the program, the chart and the credits</source>
        <translation>Die Tabelle, der Datensatz, das Programm, das Diagramm und die Mitwirkenden</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>The outcome of the last run and where it ended</source>
        <translation>Das Ergebnis des letzten Laufs und wo er endete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>The outcome of the last run or a syntax error</source>
        <translation>Das Ergebnis des letzten Laufs oder ein Syntaxfehler</translation>
    </message>
    <message>
        <source>Line of the run's end</source>
        <translation>Zeile des Laufendes</translation>
    </message>
    <message>
        <source>The line where the last run failed or was stopped</source>
        <translation>Die Zeile, in der der letzte Lauf scheiterte oder angehalten wurde</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Schreibmarke</translation>
    </message>
    <message>
        <source>The line and column of the caret in the editor</source>
        <translation>Zeile und Spalte der Schreibmarke im Editor</translation>
    </message>
    <message>
        <source>Run time</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>The time of the run and the lines it executed</source>
        <translation>Die Zeit des Laufs und die ausgeführten Zeilen</translation>
    </message>
    <message>
        <source>The record table</source>
        <translation>Die Datensatztabelle</translation>
    </message>
    <message>
        <source>The fields of the current record</source>
        <translation>Die Felder des aktuellen Datensatzes</translation>
    </message>
    <message>
        <source>The program editor and what it printed</source>
        <translation>Der Programmeditor und seine Ausgabe</translation>
    </message>
    <message>
        <source>A chart of the last run or of the table</source>
        <translation>Ein Diagramm des letzten Laufs oder der Tabelle</translation>
    </message>
    <message>
        <source>Who wrote the calculator</source>
        <translation>Wer den Rechner geschrieben hat</translation>
    </message>
</context>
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
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>TChartPage</name>
    <message>
        <source>Last run</source>
        <translation>Letzter Lauf</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>&amp;Source:</source>
        <translation>&amp;Quelle:</translation>
    </message>
    <message>
        <source>Chart the values the last run printed, or the table</source>
        <translation>Die vom letzten Lauf ausgegebenen Werte oder die Tabelle zeichnen</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Reihe</translation>
    </message>
    <message>
        <source>Pairs</source>
        <translation>Paare</translation>
    </message>
    <message>
        <source>&amp;Values:</source>
        <translation>&amp;Werte:</translation>
    </message>
    <message>
        <source>Each value against its index, or values taken two by two as x and y</source>
        <translation>Jeder Wert über seinem Index, oder je zwei Werte als x und y</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Scatter</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>&amp;Chart:</source>
        <translation>&amp;Diagramm:</translation>
    </message>
    <message>
        <source>Points joined by lines, or points alone</source>
        <translation>Punkte mit Linien verbunden, oder Punkte allein</translation>
    </message>
    <message>
        <source>&amp;X:</source>
        <translation>&amp;X-Spalte:</translation>
    </message>
    <message>
        <source>The table column along the horizontal axis</source>
        <translation>Die Tabellenspalte entlang der waagrechten Achse</translation>
    </message>
    <message>
        <source>&amp;Y columns</source>
        <translation>&amp;Y-Spalten</translation>
    </message>
    <message>
        <source>Y columns</source>
        <translation>Y-Spalten</translation>
    </message>
    <message>
        <source>The table columns drawn against X; several may be ticked</source>
        <translation>Die Tabellenspalten, die über X gezeichnet werden; mehrere können angekreuzt sein</translation>
    </message>
    <message>
        <source>&amp;Order by X</source>
        <translation>Nach X &amp;ordnen</translation>
    </message>
    <message>
        <source>Join the table's points from left to right, not in the order of the records</source>
        <translation>Die Punkte der Tabelle von links nach rechts verbinden, nicht in der Reihenfolge der Datensätze</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>PNG...</source>
        <translation>PNG...</translation>
    </message>
    <message>
        <source>SVG...</source>
        <translation>SVG...</translation>
    </message>
    <message>
        <source>Show every point again after zooming</source>
        <translation>Nach dem Zoomen wieder alle Punkte zeigen</translation>
    </message>
    <message>
        <source>Write the chart as a PNG image</source>
        <translation>Das Diagramm als PNG-Bild schreiben</translation>
    </message>
    <message>
        <source>Write the chart as an SVG drawing</source>
        <translation>Das Diagramm als SVG-Zeichnung schreiben</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>The chart; the wheel and a dragged rectangle zoom</source>
        <translation>Das Diagramm; das Mausrad und ein aufgezogenes Rechteck zoomen</translation>
    </message>
    <message>
        <source>PNG Images|*.png</source>
        <translation>PNG-Bilder|*.png</translation>
    </message>
    <message>
        <source>SVG Images|*.svg</source>
        <translation>SVG-Bilder|*.svg</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>cell</source>
        <translation>Zelle</translation>
    </message>
    <message>
        <source>cells</source>
        <translation>Zellen</translation>
    </message>
    <message>
        <source> skipped (not a number)</source>
        <translation> übersprungen (keine Zahl)</translation>
    </message>
    <message>
        <source>empty cell</source>
        <translation>leere Zelle</translation>
    </message>
    <message>
        <source>empty cells</source>
        <translation>leere Zellen</translation>
    </message>
    <message>
        <source> skipped</source>
        <translation> übersprungen</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source> printed by the last run</source>
        <translation> vom letzten Lauf ausgegeben</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>; the last value has no partner</source>
        <translation>; der letzte Wert hat keinen Partner</translation>
    </message>
    <message>
        <source>last run</source>
        <translation>letzter Lauf</translation>
    </message>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>series</source>
        <translation>Reihe</translation>
    </message>
    <message>
        <source>pairs</source>
        <translation>Paare</translation>
    </message>
    <message>
        <source>line</source>
        <comment>kind of chart</comment>
        <translation>Linie</translation>
    </message>
    <message>
        <source>scatter</source>
        <comment>kind of chart</comment>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>index</source>
        <comment>axis title</comment>
        <translation>Index</translation>
    </message>
    <message>
        <source>printed values</source>
        <comment>axis title</comment>
        <translation>ausgegebene Werte</translation>
    </message>
    <message>
        <source>x</source>
        <comment>axis title</comment>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <comment>axis title</comment>
        <translation>y</translation>
    </message>
</context>
<context>
    <name>TCompletionPopup</name>
    <message>
        <source>Completion</source>
        <translation>Vervollständigung</translation>
    </message>
    <message>
        <source>Words that complete the name before the caret</source>
        <translation>Wörter, die den Namen vor der Schreibmarke vervollständigen</translation>
    </message>
</context>
<context>
    <name>TCreditsPage</name>
    <message>
        <source>Calculator is written by </source>
        <translation>Der Rechner wurde geschrieben von </translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Maker's web page</source>
        <translation>Webseite des Herstellers</translation>
    </message>
    <message>
        <source>Mail to the maker</source>
        <translation>E-Mail an den Hersteller</translation>
    </message>
    <message>
        <source>No web page is set for this build</source>
        <translation>Für diesen Build ist keine Webseite eingetragen</translation>
    </message>
    <message>
        <source>No mail address is set for this build</source>
        <translation>Für diesen Build ist keine Mailadresse eingetragen</translation>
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
        <source>Save %1 ?</source>
        <translation>%1 speichern?</translation>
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
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>The records of the table under their field names</source>
        <translation>Die Datensätze der Tabelle unter ihren Feldnamen</translation>
    </message>
    <message>
        <source>Save changes to the table %1?</source>
        <translation>Änderungen an der Tabelle %1 speichern?</translation>
    </message>
</context>
<context>
    <name>TEditorActions</name>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>&amp;Ersetzen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;Previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>&amp;Gehe zu Zeile...</translation>
    </message>
    <message>
        <source>Co&amp;mment/Uncomment Lines</source>
        <translation>Zeilen aus&amp;kommentieren/einkommentieren</translation>
    </message>
    <message>
        <source>&amp;Complete Word</source>
        <translation>Wort &amp;vervollständigen</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Vergrößer&amp;n</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Verkle&amp;inern</translation>
    </message>
    <message>
        <source>Reset &amp;Zoom</source>
        <translation>&amp;Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation>Gehe zu Zeile</translation>
    </message>
    <message>
        <source>Line number (1 to %1):</source>
        <translation>Zeilennummer (1 bis %1):</translation>
    </message>
    <message>
        <source>Line %1 still runs: "until " is read before "//", so no comment marker can hide it</source>
        <translation>Zeile %1 läuft weiter: "until " wird vor "//" gelesen, kein Kommentarzeichen kann sie verbergen</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>The text to find; Enter finds the next</source>
        <translation>Der zu suchende Text; Enter findet den nächsten</translation>
    </message>
    <message>
        <source>Capitals and small letters must match</source>
        <translation>Groß- und Kleinschreibung muss übereinstimmen</translation>
    </message>
    <message>
        <source>Only matches that are whole words</source>
        <translation>Nur Treffer, die ganze Wörter sind</translation>
    </message>
    <message>
        <source>The match before the caret (Shift+F3)</source>
        <translation>Der Treffer vor der Schreibmarke (Umschalt+F3)</translation>
    </message>
    <message>
        <source>The match after the caret (F3)</source>
        <translation>Der Treffer nach der Schreibmarke (F3)</translation>
    </message>
    <message>
        <source>Find status</source>
        <translation>Suchstatus</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The text a match is replaced with</source>
        <translation>Der Text, durch den ein Treffer ersetzt wird</translation>
    </message>
    <message>
        <source>Replace the selected match and find the next</source>
        <translation>Den ausgewählten Treffer ersetzen und den nächsten suchen</translation>
    </message>
    <message>
        <source>Replace every match in one step of undo</source>
        <translation>Alle Treffer in einem Rückgängig-Schritt ersetzen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß/klein beachten</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Ganzes Wort</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Wrapped round</source>
        <translation>Von vorn begonnen</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Schließen (Escape)</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>%1 ersetzt</translation>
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
    <message>
        <source>&lt; Back</source>
        <translation>&lt; Zurück</translation>
    </message>
    <message>
        <source>Forward &gt;</source>
        <translation>Vor &gt;</translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation>Zurück (Alt+Links)</translation>
    </message>
    <message>
        <source>Forward (Alt+Right)</source>
        <translation>Vor (Alt+Rechts)</translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation>Suchen (Strg+F)</translation>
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
        <translation>Schl&amp;ießen</translation>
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
        <translation>Anhal&amp;ten</translation>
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
        <translation>&amp;Editor</translation>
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
    <message>
        <source>stopped at line %1</source>
        <translation>angehalten in Zeile %1</translation>
    </message>
    <message>
        <source>&amp;Warnings</source>
        <translation>W&amp;arnungen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
</context>
<context>
    <name>TOutputPaneActions</name>
    <message>
        <source>C&amp;lear Output</source>
        <translation>Ausgabe &amp;leeren</translation>
    </message>
    <message>
        <source>Clear Output at Every R&amp;un</source>
        <translation>A&amp;usgabe bei jedem Lauf leeren</translation>
    </message>
    <message>
        <source>Remove every line of the output pane</source>
        <translation>Alle Zeilen des Ausgabebereichs entfernen</translation>
    </message>
    <message>
        <source>Empty the output pane before each run</source>
        <translation>Den Ausgabebereich vor jedem Lauf leeren</translation>
    </message>
</context>
<context>
    <name>TProgramPage</name>
    <message>
        <source>Save %1 ?</source>
        <translation>%1 speichern?</translation>
    </message>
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
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>The program's lines; F9 runs them</source>
        <translation>Die Zeilen des Programms; F9 führt sie aus</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>What the program's PRINT lines wrote</source>
        <translation>Was die PRINT-Zeilen des Programms geschrieben haben</translation>
    </message>
    <message>
        <source>Run time or program file</source>
        <translation>Laufzeit oder Programmdatei</translation>
    </message>
    <message>
        <source>The time of the last run, or the open program's file</source>
        <translation>Die Zeit des letzten Laufs oder die Datei des geöffneten Programms</translation>
    </message>
    <message>
        <source>ready (syntax error in line %1)</source>
        <translation>ready (Syntaxfehler in Zeile %1)</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>Save changes to the program %1?</source>
        <translation>Änderungen am Programm %1 speichern?</translation>
    </message>
    <message>
        <source>&amp;Quick Fix</source>
        <translation>Schnellk&amp;orrektur</translation>
    </message>
    <message>
        <source>: no record is shown (press F2 on a row of the Database page)</source>
        <translation>: kein Datensatz angezeigt (F2 auf einer Zeile der Datenbank-Seite drücken)</translation>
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
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>The fields of the current record and their values</source>
        <translation>Die Felder des aktuellen Datensatzes und ihre Werte</translation>
    </message>
    <message>
        <source>Write the values into the current record of the table</source>
        <translation>Die Werte in den aktuellen Datensatz der Tabelle schreiben</translation>
    </message>
    <message>
        <source>Leave the record as it is in the table</source>
        <translation>Den Datensatz in der Tabelle lassen, wie er ist</translation>
    </message>
</context>
<context>
    <name>TRunProgressPanel</name>
    <message>
        <source>%1 s, %2 line</source>
        <translation>%1 s, %2 Zeile</translation>
    </message>
    <message>
        <source>%1 s, %2 lines</source>
        <translation>%1 s, %2 Zeilen</translation>
    </message>
    <message>
        <source>%1, %2 line</source>
        <translation>%1, %2 Zeile</translation>
    </message>
    <message>
        <source>%1, %2 lines</source>
        <translation>%1, %2 Zeilen</translation>
    </message>
    <message>
        <source>%1 s, paused</source>
        <translation>%1 s, angehalten</translation>
    </message>
</context>
<context>
    <name>TVariablesPane</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Variablen</translation>
    </message>
    <message>
        <source>The program's variables and their values; a paused run's values can be edited</source>
        <translation>Die Variablen des Programms und ihre Werte; in einem angehaltenen Lauf lassen sie sich ändern</translation>
    </message>
    <message>
        <source>Filter variables</source>
        <translation>Variablen filtern</translation>
    </message>
    <message>
        <source>Shows only the variables whose names contain this text</source>
        <translation>Zeigt nur die Variablen, deren Namen diesen Text enthalten</translation>
    </message>
</context>
<context>
    <name>ApplicationNames</name>
    <message>
        <source>the Vorn developers</source>
        <translation>den Vorn-Entwicklern</translation>
    </message>
</context>
<context>
    <name>CompletionWords</name>
    <message>
        <source>statement</source>
        <translation>Anweisung</translation>
    </message>
    <message>
        <source>PI: the constant pi, 3.14159265358979</source>
        <translation>PI: die Kreiszahl Pi, 3,14159265358979</translation>
    </message>
    <message>
        <source>variable</source>
        <translation>Variable</translation>
    </message>
</context>
<context>
    <name>TCaretPanel</name>
    <message>
        <source>Ln %1, Col %2  %3</source>
        <translation>Z %1, Sp %2  %3</translation>
    </message>
    <message>
        <source>INS</source>
        <translation>EINF</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>ÜB</translation>
    </message>
</context>
<context>
    <name>TDecimalSeparatorMenu</name>
    <message>
        <source>Deci&amp;mal Separator</source>
        <translation>Dezi&amp;maltrennzeichen</translation>
    </message>
    <message>
        <source>As the &amp;Locale Says (%1)</source>
        <translation>Wie im &amp;Gebietsschema (%1)</translation>
    </message>
    <message>
        <source>&amp;Full Stop (.)</source>
        <translation>&amp;Punkt (.)</translation>
    </message>
    <message>
        <source>&amp;Comma (,)</source>
        <translation>&amp;Komma (,)</translation>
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
    <name>TProgramDebugger</name>
    <message>
        <source>paused at line %1</source>
        <translation>angehalten in Zeile %1</translation>
    </message>
</context>
<context>
    <name>TReopenMenu</name>
    <message>
        <source>Reo&amp;pen</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>(no files)</source>
        <translation>(keine Dateien)</translation>
    </message>
</context>
<context>
    <name>TDatabaseGrid</name>
    <message>
        <source>The link is not opened: it is longer than %1 characters.</source>
        <translation>Der Link wird nicht geöffnet: er ist länger als %1 Zeichen.</translation>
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
        <source>Re&amp;do</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Einf&amp;ügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles &amp;markieren</translation>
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
<context>
    <name>TWarningMarks</name>
    <message>
        <source>Statement Words in &amp;Capitals</source>
        <translation>Anweisungswörter in &amp;Großbuchstaben</translation>
    </message>
    <message>
        <source>&amp;= Instead of :=</source>
        <translation>&amp;= statt :=</translation>
    </message>
    <message>
        <source>&amp;Keywords Inside Names</source>
        <translation>&amp;Schlüsselwörter in Namen</translation>
    </message>
    <message>
        <source>Comments That &amp;Run</source>
        <translation>Kommentare, die &amp;laufen</translation>
    </message>
    <message>
        <source>&amp;Statements in Comments</source>
        <translation>&amp;Anweisungen in Kommentaren</translation>
    </message>
    <message>
        <source>&amp;Undefined Labels</source>
        <translation>&amp;Undefinierte Marken</translation>
    </message>
    <message>
        <source>Labels Defined &amp;Twice</source>
        <translation>&amp;Doppelt definierte Marken</translation>
    </message>
    <message>
        <source>Labels &amp;No Jump Matches</source>
        <translation>Marken, die kein Sprung &amp;trifft</translation>
    </message>
    <message>
        <source>&amp;Variables Never Set</source>
        <translation>Nie gesetzte &amp;Variablen</translation>
    </message>
    <message>
        <source>Unreac&amp;hable Lines</source>
        <translation>Une&amp;rreichbare Zeilen</translation>
    </message>
    <message>
        <source>Quick Fix: %1</source>
        <translation>Schnellkorrektur: %1</translation>
    </message>
</context>
<context>
    <name>TWindowHost</name>
    <message>
        <source>"%1" is not a number. Write digits with "%2" as the decimal separator, an optional sign and exponent: %3</source>
        <translation>"%1" ist keine Zahl. Ziffern mit "%2" als Dezimaltrennzeichen schreiben, mit Vorzeichen und Exponent nach Wunsch: %3</translation>
    </message>
</context>
<context>
    <name>TMainToolBar</name>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>An empty program</source>
        <translation>Ein leeres Programm</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Run the program, or continue it where it is paused</source>
        <translation>Das Programm ausführen oder dort fortsetzen, wo es angehalten ist</translation>
    </message>
    <message>
        <source>Stop the program</source>
        <translation>Das Programm anhalten</translation>
    </message>
    <message>
        <source>Run one line of the program</source>
        <translation>Eine Zeile des Programms ausführen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Run the paused program on</source>
        <translation>Das angehaltene Programm weiterlaufen lassen</translation>
    </message>
    <message>
        <source>Set or clear a breakpoint on the caret&apos;s line</source>
        <translation>Einen Haltepunkt auf der Zeile der Schreibmarke setzen oder löschen</translation>
    </message>
    <message>
        <source>Open a program</source>
        <translation>Ein Programm öffnen</translation>
    </message>
    <message>
        <source>Open a table</source>
        <translation>Eine Tabelle öffnen</translation>
    </message>
    <message>
        <source>Save the program</source>
        <translation>Das Programm speichern</translation>
    </message>
    <message>
        <source>Save the table</source>
        <translation>Die Tabelle speichern</translation>
    </message>
</context>
</TS>
