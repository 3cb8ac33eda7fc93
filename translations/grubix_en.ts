<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>BoardAccessible</name>
    <message>
        <source>Speicher ROT</source>
        <translation>RED&apos;s store</translation>
    </message>
    <message>
        <source>Speicher BLAU</source>
        <translation>BLUE&apos;s store</translation>
    </message>
    <message>
        <source>Mulde %1</source>
        <translation>Pit %1</translation>
    </message>
    <message>
        <source>1 Bohne</source>
        <translation>1 bean</translation>
    </message>
    <message>
        <source>%1 Bohnen</source>
        <translation>%1 beans</translation>
    </message>
</context>
<context>
    <name>GameEnd</name>
    <message>
        <source>ROT</source>
        <translation>RED</translation>
    </message>
    <message>
        <source>BLAU</source>
        <translation>BLUE</translation>
    </message>
    <message>
        <source>%1 kann nicht mehr ziehen und ist Patt.<byte value="xd"/>Die restlichen Steine gewinnt %2.</source>
        <translation>%1 cannot move and is stalemated.<byte value="xd"/>The remaining beans go to %2.</translation>
    </message>
    <message>
        <source>Spielstand: ROT %1 - BLAU %2<byte value="xd"/></source>
        <translation>Score: RED %1 - BLUE %2<byte value="xd"/></translation>
    </message>
    <message>
        <source>Unentschieden!</source>
        <translation>A draw!</translation>
    </message>
    <message>
        <source>%1 gewinnt mit %2 Stein(en).</source>
        <translation>%1 wins by %2 beans.</translation>
    </message>
</context>
<context>
    <name>HtmlHelpViewer</name>
    <message>
        <source>Die Hilfedatei konnte nicht gelesen werden.</source>
        <translation>The help file could not be read.</translation>
    </message>
    <message>
        <source>Grubix - Hilfe</source>
        <translation>Grubix - Help</translation>
    </message>
</context>
<context>
    <name>MistakeLesson</name>
    <message>
        <source>In der Partie gibt es keinen Fehler (?) und keinen groben Fehler (??).</source>
        <translation>The game has no mistake (?) and no blunder (??).</translation>
    </message>
    <message>
        <source>Alle Fehler durchgesehen. </source>
        <translation>All mistakes reviewed. </translation>
    </message>
    <message>
        <source>Aus Fehlern lernen beendet. </source>
        <translation>Learning from mistakes ended. </translation>
    </message>
    <message>
        <source>Die Partie ist noch nicht analysiert. Wählen Sie zuerst „Partie analysieren“ (F6).</source>
        <translation>The game has not been analysed yet. Choose “Analyse Game” (F6) first.</translation>
    </message>
    <message>
        <source>Sie haben als %1 keinen Fehler gemacht; hier sind die Fehler des Computers (%2).</source>
        <translation>You made no mistake as %1; here are the computer’s mistakes (%2).</translation>
    </message>
    <message>
        <source>%1 hat keinen Fehler gemacht; hier sind die Fehler von %2.</source>
        <translation>%1 made no mistake; here are %2’s mistakes.</translation>
    </message>
    <message>
        <source>Ihre Fehler als %1 gegen den Computer.</source>
        <translation>Your mistakes as %1 against the computer.</translation>
    </message>
    <message>
        <source>Die Fehler von %1, der Seite am Zug in der gezeigten Stellung.</source>
        <translation>The mistakes of %1, the side to move in the position shown.</translation>
    </message>
    <message>
        <source>Aus Fehlern lernen, %1 von %2: Im Zug %3 zog %4 Mulde %5 (%6, Wert %7). Finden Sie den besten Zug.</source>
        <translation>Learning from mistakes, %1 of %2: In move %3, %4 played pit %5 (%6, value %7). Find the best move.</translation>
    </message>
</context>
<context>
    <name>Narrator</name>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1 hat zuletzt gezogen</source>
        <translation>%1 moved last</translation>
    </message>
    <message>
        <source>Noch hat niemand gezogen</source>
        <translation>Nobody has moved yet</translation>
    </message>
    <message>
        <source>%1 ist am Zug</source>
        <translation>%1 to move</translation>
    </message>
    <message>
        <source>%1 ist am Zug.</source>
        <translation>%1 to move.</translation>
    </message>
    <message>
        <source>Gefangen aus Mulde %1</source>
        <translation>Captured from pit %1</translation>
    </message>
    <message>
        <source>Gefangen aus den Mulden %1</source>
        <translation>Captured from pits %1</translation>
    </message>
    <message>
        <source>%1: %2 in Speicher %3. </source>
        <translation>%1: %2 into %3&apos;s store. </translation>
    </message>
    <message>
        <source>%1 zog %2. </source>
        <translation>%1 played %2. </translation>
    </message>
    <message>
        <source>%1 in der Hand, nächste Mulde %2.</source>
        <translation>%1 in hand, next pit %2.</translation>
    </message>
    <message>
        <source>strahlendes Gesicht, einer der besten Züge</source>
        <translation>beaming face, one of the best moves</translation>
    </message>
    <message>
        <source>wütendes Gesicht, der schlechteste Zug</source>
        <translation>angry face, the worst move</translation>
    </message>
    <message>
        <source>neutrales Gesicht</source>
        <translation>neutral face</translation>
    </message>
    <message>
        <source>Spielende. </source>
        <translation>Game over. </translation>
    </message>
</context>
<context>
    <name>PositionSetUp</name>
    <message>
        <source>Die Zwischenablage enthält keine Stellung.<byte value="xd"/>%1</source>
        <translation>The clipboard holds no position.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Laufende Partie verwerfen?</source>
        <translation>Discard the game in progress?</translation>
    </message>
    <message>
        <source>Stellung aus der Zwischenablage eingefügt.</source>
        <translation>Position pasted from the clipboard.</translation>
    </message>
</context>
<context>
    <name>PositionText</name>
    <message>
        <source>%1: %2 ist negativ.</source>
        <translation>%1: %2 is negative.</translation>
    </message>
    <message>
        <source>Speicher %1</source>
        <translation>%1&apos;s store</translation>
    </message>
    <message>
        <source>Mulde %1</source>
        <translation>Pit %1</translation>
    </message>
    <message>
        <source>%1: %2 ist keine Zahl.</source>
        <translation>%1: %2 is not a number.</translation>
    </message>
    <message>
        <source>Am Zug ist R oder B, nicht %1.</source>
        <translation>The side to move is R or B, not %1.</translation>
    </message>
    <message>
        <source>%1: %2 ist mehr als %3 Bohnen.</source>
        <translation>%1: %2 is more than %3 beans.</translation>
    </message>
    <message numerus="yes">
        <source>Auf dem Brett liegen %n Bohnen, es müssen %1 sein.</source>
        <comment>Auf dem Brett liegt %n Bohne, es müssen %1 sein.</comment>
        <translation>
            <numerusform>The board holds %n bean; it must hold %1.</numerusform>
            <numerusform>The board holds %n beans; it must hold %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Eine Stellung besteht aus %1 Angaben (R oder B für die Partei am Zug, dann die 14 Felder), hier sind es %n.</source>
        <comment>Eine Stellung besteht aus %1 Angaben (R oder B für die Partei am Zug, dann die 14 Felder), hier ist es %n.</comment>
        <translation>
            <numerusform>A position consists of %1 fields (R or B for the side to move, then the 14 slots); here there is %n.</numerusform>
            <numerusform>A position consists of %1 fields (R or B for the side to move, then the 14 slots); here there are %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProofText</name>
    <message>
        <source>Endstand ROT %1 - BLAU %2</source>
        <translation>final score RED %1 - BLUE %2</translation>
    </message>
    <message>
        <source>unentschieden</source>
        <translation>a draw</translation>
    </message>
    <message>
        <source>%1 gewinnt mit %2 Vorsprung</source>
        <translation>%1 wins by %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Bewiesen: %1 kann nicht mehr ziehen, %2</source>
        <translation>Proven: %1 cannot move, %2</translation>
    </message>
    <message>
        <source>Bewiesen: %1, bester Zug Mulde %2</source>
        <translation>Proven: %1, best move pit %2</translation>
    </message>
    <message>
        <source>Bewiesen: %1, bester Zug für %2 Mulde %3</source>
        <translation>Proven: %1, best move for %2 pit %3</translation>
    </message>
    <message>
        <source>%1 gewinnt mit %2 bis %3 Vorsprung</source>
        <translation>%1 wins by %2 to %3</translation>
    </message>
    <message>
        <source>%1 verliert nicht: unentschieden oder bis zu %2 Vorsprung</source>
        <translation>%1 does not lose: a draw or a lead of up to %2</translation>
    </message>
    <message>
        <source>%1 gewinnt nicht: unentschieden oder %2 gewinnt mit bis zu %3 Vorsprung</source>
        <translation>%1 does not win: a draw or %2 wins by up to %3</translation>
    </message>
    <message>
        <source>%1 liegt am Ende zwischen %2 zurück und %3 vorn</source>
        <translation>%1 ends between %2 behind and %3 ahead</translation>
    </message>
    <message>
        <source>Bisher bewiesen: %1</source>
        <translation>Proven so far: %1</translation>
    </message>
    <message>
        <source>%1 am Zug, %2 in den Mulden, Stand ROT %3 - BLAU %4</source>
        <translation>%1 to move, %2 in the pits, score RED %3 - BLUE %4</translation>
    </message>
    <message>
        <source>de_DE</source>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>%1 Stellungen in %2 s, %3 Züge tief</source>
        <translation>%1 positions in %2 s, %3 moves deep</translation>
    </message>
    <message numerus="yes">
        <source>%n Bohnen</source>
        <comment>%n Bohne</comment>
        <translation>
            <numerusform>%n bean</numerusform>
            <numerusform>%n beans</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Puzzle</name>
    <message>
        <source>%1 %2 ist keine Zahl von %3 bis %4.</source>
        <translation>%1 %2 is not a number from %3 to %4.</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Eine Aufgabe besteht aus %1 Angaben (die Stellung, Mulde, Wert, Vorsprung und Schwierigkeit), hier sind es %2.</source>
        <translation>A puzzle consists of %1 fields (the position, pit, value, margin and difficulty); here there are %2.</translation>
    </message>
    <message>
        <source>Die Mulde</source>
        <translation>The pit</translation>
    </message>
    <message>
        <source>Der Wert</source>
        <translation>The value</translation>
    </message>
    <message>
        <source>Der Vorsprung</source>
        <translation>The margin</translation>
    </message>
    <message>
        <source>Die Schwierigkeit</source>
        <translation>The difficulty</translation>
    </message>
    <message>
        <source>Mulde %1 gehört %2, am Zug ist %3.</source>
        <translation>Pit %1 belongs to %2, but %3 is to move.</translation>
    </message>
    <message>
        <source>Mulde %1 ist leer.</source>
        <translation>Pit %1 is empty.</translation>
    </message>
    <message>
        <source>Es gibt keine Aufgaben.</source>
        <translation>There are no puzzles.</translation>
    </message>
    <message>
        <source>Die Aufgaben lassen sich nicht lesen.</source>
        <translation>The puzzles cannot be read.</translation>
    </message>
    <message>
        <source>Die Aufgabendatei ist größer als 4 MiB.</source>
        <translation>The puzzle file is larger than 4 MiB.</translation>
    </message>
</context>
<context>
    <name>PuzzleMode</name>
    <message>
        <source>Die Aufgaben lassen sich nicht laden:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>The puzzles cannot be loaded:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Sie haben alle %1 Aufgaben gelöst.</source>
        <translation>You have solved all %1 puzzles.</translation>
    </message>
    <message>
        <source>Aufgabe %1 von %2, Schwierigkeit %3, %4 gelöst. %5 am Zug, finden Sie den besten Zug.</source>
        <translation>Puzzle %1 of %2, difficulty %3, %4 solved. %5 to move, find the best move.</translation>
    </message>
    <message>
        <source>Alle %1 Aufgaben gelöst. </source>
        <translation>All %1 puzzles solved. </translation>
    </message>
    <message>
        <source>Keine weiteren Aufgaben. </source>
        <translation>No more puzzles. </translation>
    </message>
    <message>
        <source>(kein Ordner für Programmdaten)</source>
        <translation>(no folder for application data)</translation>
    </message>
    <message>
        <source>Die gelösten Aufgaben lassen sich nicht speichern:<byte value="xd"/>%1</source>
        <translation>The solved puzzles cannot be saved:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Aufgaben beendet. </source>
        <translation>Puzzles ended. </translation>
    </message>
    <message>
        <source>Aufgabe %1 von %2, Schwierigkeit %3, %4 gelöst. Finden Sie den besten Zug.</source>
        <translation>Puzzle %1 of %2, difficulty %3, %4 solved. Find the best move.</translation>
    </message>
</context>
<context>
    <name>QtFileChooser</name>
    <message>
        <source>Partie öffnen</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Partie speichern</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Geändert</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Grubix-Partien (*.%1);;Alle Dateien (*)</source>
        <translation>Grubix games (*.%1);;All files (*)</translation>
    </message>
    <message>
        <source>Suchen in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <comment>the only button, which closes the message</comment>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>RepetitionWatch</name>
    <message>
        <source>Die Stellung hat sich dreimal wiederholt.</source>
        <translation>The position has occurred three times.</translation>
    </message>
    <message>
        <source>Partie beenden? Die Bohnen auf dem Brett zählen dann für niemanden.</source>
        <translation>End the game? The beans on the board then count for nobody.</translation>
    </message>
    <message>
        <source>Die Stellung ist jetzt zum %1. Mal auf dem Brett.</source>
        <translation>This position has now occurred %1 times.</translation>
    </message>
</context>
<context>
    <name>SavedGame</name>
    <message>
        <source>%1 ist keine Muldennummer (1 bis 12).</source>
        <translation>%1 is not a pit number (1 to 12).</translation>
    </message>
    <message>
        <source>Die Partie ist schon zu Ende: %1 kann nicht mehr ziehen.</source>
        <translation>The game is already over: %1 cannot move.</translation>
    </message>
    <message>
        <source>Mulde %1 gehört %2, am Zug ist %3.</source>
        <translation>Pit %1 belongs to %2, but %3 is to move.</translation>
    </message>
    <message>
        <source>Mulde %1 ist leer.</source>
        <translation>Pit %1 is empty.</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Nach der Zeile %1 darf nichts mehr folgen.</source>
        <translation>Nothing may follow the line %1.</translation>
    </message>
    <message>
        <source>Nach %1 muss genau eine Stellungsnummer folgen.</source>
        <translation>%1 must be followed by exactly one position number.</translation>
    </message>
    <message>
        <source>Die Stellung %1 gibt es nicht; die Partie hat die Stellungen 0 bis %2.</source>
        <translation>There is no position %1; the game has positions 0 to %2.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht lesen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht öffnen.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei ist größer als 1 MiB.</source>
        <translation>The file is larger than 1 MiB.</translation>
    </message>
    <message>
        <source># Jede Zeile ohne # nennt die Startmulde eines Zuges; Stand ist die gezeigte Stellung.</source>
        <translation># Each line without # names the start pit of a move; Stand is the position shown.</translation>
    </message>
    <message>
        <source># Zug %1, %2: %3</source>
        <translation># Move %1, %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Das ist keine Grubix-Partie: Die erste Zeile muss %1 oder %2 lauten.</source>
        <translation>This is not a Grubix game: the first line must be %1 or %2.</translation>
    </message>
    <message>
        <source>Eine Zeile %1 gibt es erst ab %2.</source>
        <translation>A line %1 exists only from %2 on.</translation>
    </message>
    <message>
        <source>Die Zeile %1 steht einmal und vor den Zügen.</source>
        <translation>The line %1 comes once, before the moves.</translation>
    </message>
    <message>
        <source># Start: am Zug (R oder B), dann die 14 Felder von Speicher ROT bis Speicher BLAU.</source>
        <translation># Start: the side to move (R or B), then the 14 slots from RED&apos;s store to BLUE&apos;s store.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Datei.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, die Datei zu lesen.</source>
        <translation>No permission to read the file.</translation>
    </message>
</context>
<context>
    <name>SavedGames</name>
    <message>
        <source>Die Datei „%1“ gibt es schon.<byte value="xd"/>Überschreiben?</source>
        <translation>The file “%1” already exists.<byte value="xd"/>Replace it?</translation>
    </message>
    <message>
        <source>Die Partie lässt sich nicht speichern:<byte value="xd"/>%1</source>
        <translation>The game cannot be saved:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Laufende Partie verwerfen?</source>
        <translation>Discard the game in progress?</translation>
    </message>
    <message>
        <source>Die Partie „%1“ lässt sich nicht öffnen.<byte value="xd"/>%2</source>
        <translation>The game “%1” cannot be opened.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Partie geöffnet, Stellung %1 von %2. </source>
        <translation>Game opened, position %1 of %2. </translation>
    </message>
</context>
<context>
    <name>TextFields</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>TrialLesson</name>
    <message>
        <source>Mulde %1 hätte den Wert %2.</source>
        <translation>Pit %1 would have been worth %2.</translation>
    </message>
    <message>
        <source>Mulde %1 ist schlechter als der beste Zug.</source>
        <translation>Pit %1 is worse than the best move.</translation>
    </message>
    <message>
        <source>Noch ein Versuch.</source>
        <translation>One more try.</translation>
    </message>
    <message>
        <source>Noch %1 Versuche.</source>
        <translation>%1 more tries.</translation>
    </message>
    <message>
        <source>Versuchen Sie es noch einmal. %1 %2</source>
        <translation>Try again. %1 %2</translation>
    </message>
    <message>
        <source>Richtig! Mulde %1 ist der beste Zug, Wert %2.</source>
        <translation>Right! Pit %1 is the best move, value %2.</translation>
    </message>
    <message>
        <source>Richtig! Mulde %1 ist so gut wie der beste Zug der Analyse, Mulde %2: Wert %3.</source>
        <translation>Right! Pit %1 is as good as the analysis’s best move, pit %2: value %3.</translation>
    </message>
    <message>
        <source>Mulde %1 hätte den Wert %2: besser als Mulde %3 in der Partie (%4), aber nicht der beste Zug.</source>
        <translation>Pit %1 would have been worth %2: better than pit %3 in the game (%4), but not the best move.</translation>
    </message>
    <message>
        <source>Mulde %1 ist leer, das ist kein Zug.</source>
        <translation>Pit %1 is empty, that is no move.</translation>
    </message>
    <message>
        <source>Mulde %1 gehört %2; %3 ist am Zug.</source>
        <translation>Pit %1 belongs to %2; %3 is to move.</translation>
    </message>
    <message>
        <source>Die Lösung: Mulde %1, Wert %2.</source>
        <translation>The answer: pit %1, value %2.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>one ply of a line: the side, then its pit</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Beste Fortsetzung: %1.</source>
        <translation>Best line: %1.</translation>
    </message>
</context>
<context>
    <name>grubix::AnalysisPanel</name>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Züge mit ihren Werten</source>
        <translation>Moves with their values</translation>
    </message>
    <message>
        <source>Zug</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>%1 am Zug</source>
        <translation>%1 to move</translation>
    </message>
    <message>
        <source>Rechnet …</source>
        <translation>Calculating …</translation>
    </message>
    <message>
        <source>Mulde %1</source>
        <translation>Pit %1</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Erwarteter Endstand: ROT %1 - BLAU %2</source>
        <translation>Expected final score: RED %1 - BLUE %2</translation>
    </message>
    <message>
        <source>Erwartet: %1 %2</source>
        <translation>Expected: %1 %2</translation>
    </message>
    <message>
        <source>Beste Folge: %1</source>
        <translation>Best line: %1</translation>
    </message>
    <message>
        <source>%1 kann nicht mehr ziehen: Unterschied am Ende %2</source>
        <translation>%1 cannot move: final difference %2</translation>
    </message>
    <message>
        <source>Die Stellung hat sich dreimal wiederholt: Endstand ROT %1 - BLAU %2</source>
        <translation>The position has occurred three times: final score RED %1 - BLUE %2</translation>
    </message>
    <message>
        <source>Vom Beweiser bewiesen, kein Schätzwert</source>
        <translation>Proven by the prover, not an estimate</translation>
    </message>
</context>
<context>
    <name>grubix::CommandLine</name>
    <message>
        <source>Aufruf: grubix [--lang de|en] [--] [DATEI]
Das Bohnenspiel gegen den Computer oder zu zweit, in einem Fenster.

  DATEI          eine gespeicherte Partie (.grubix), die beim Start
                 geöffnet wird
  --lang de|en   die Sprache: Deutsch oder Englisch; ohne die Angabe
                 die Sprache der Umgebung (LANGUAGE, LC_ALL,
                 LC_MESSAGES, LANG)
  --             alles danach ist ein Dateiname, auch wenn es mit -
                 beginnt
  -h, --help     nur diese Hilfe zeigen
  --version      nur die Version zeigen
</source>
        <translation>Usage: grubix [--lang de|en] [--] [FILE]
The sowing game Bohnenspiel against the computer or for two players, in a window.

  FILE           a saved game (.grubix) to open at start-up
  --lang de|en   the language: German or English; without it the
                 language of the environment (LANGUAGE, LC_ALL,
                 LC_MESSAGES, LANG)
  --             everything after it is a file name, even one that
                 starts with -
  -h, --help     show only this help
  --version      show only the version
</translation>
    </message>
    <message>
        <source>--lang braucht de oder en.</source>
        <translation>--lang needs de or en.</translation>
    </message>
    <message>
        <source>--lang braucht de oder en, nicht „%1“.</source>
        <translation>--lang needs de or en, not “%1”.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option “%1”.</translation>
    </message>
</context>
<context>
    <name>grubix::EvenTableBuild</name>
    <message>
        <source>Die Erweiterung baut auf den Endspieltabellen bis 17 Bohnen auf, die dem Spiel beiliegen. Sie fehlen oder sind beschädigt:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>The extension builds on the endgame tables up to 17 beans that come with the game. They are missing or damaged:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Endspieltabellen lassen sich nicht erweitern:<byte value="xd"/>%1</source>
        <translation>The endgame tables cannot be extended:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>(kein Ordner für Programmdaten)</source>
        <translation>(no folder for application data)</translation>
    </message>
    <message>
        <source>de_DE</source>
        <comment>the locale of the numbers in these texts</comment>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>Die Endspieltabellen lassen sich nicht erweitern:<byte value="xd"/>%1<byte value="xd"/>%2</source>
        <translation>The endgame tables cannot be extended:<byte value="xd"/>%1<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Endspieltabellen erweitern</source>
        <translation>Extend Endgame Tables</translation>
    </message>
    <message>
        <source>Die Berechnung beginnt …</source>
        <translation>The calculation is starting …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Berechnet werden die Stellungen mit %1 Bohnen.</source>
        <translation>Calculating the positions with %1 beans.</translation>
    </message>
    <message>
        <source>Fortgesetzt nach den Stellungen mit %1 Bohnen.</source>
        <translation>Resumed after the positions with %1 beans.</translation>
    </message>
    <message>
        <source>%1 von %2 Stellungen fertig</source>
        <translation>%1 of %2 positions done</translation>
    </message>
    <message>
        <source>Restzeit etwa %1 min</source>
        <translation>About %1 min left</translation>
    </message>
    <message>
        <source>Restzeit wird geschätzt …</source>
        <translation>Estimating the time left …</translation>
    </message>
    <message>
        <source>Die Endspieltabellen reichen jetzt bis %1 Bohnen. Der Meister, die Analyse und die Aufgaben rechnen ab sofort damit.</source>
        <translation>The endgame tables now reach %1 beans. The master, the analysis and the puzzles use them from now on.</translation>
    </message>
    <message>
        <source>%p %</source>
        <comment>the share done, as the progress bar shows it</comment>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Die Erweiterung der Endspieltabellen wurde abgebrochen.</source>
        <translation>Extending the endgame tables was cancelled.</translation>
    </message>
    <message>
        <source>Die Erweiterung der Endspieltabellen wurde abgebrochen. Die Stellungen bis %1 Bohnen bleiben gespeichert; „Endspieltabellen erweitern…“ macht dort weiter.</source>
        <translation>Extending the endgame tables was cancelled. The positions up to %1 beans stay saved; “Extend Endgame Tables…” goes on from there.</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Die Endspieltabellen reichen schon bis %1 Bohnen, weiter lassen sie sich nicht erweitern:<byte value="xd"/>%2</source>
        <translation>The endgame tables already reach %1 beans; they cannot be extended further:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Datei bis %1 Bohnen bleibt erhalten; die neue enthält auch ihre Stellungen, danach können Sie sie löschen:<byte value="xd"/>%2</source>
        <translation>The file up to %1 beans stays; the new one holds its positions too, so you can delete it afterwards:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Datei braucht noch etwa %1 auf der Festplatte, dort sind aber nur %2 frei:<byte value="xd"/>%3</source>
        <translation>The file still needs about %1 on disk, but only %2 are free there:<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Die Berechnung braucht zeitweise etwa %1 Arbeitsspeicher, frei sind aber nur %2.</source>
        <translation>The calculation needs about %1 of memory at times, but only %2 are free.</translation>
    </message>
    <message>
        <source>Die Endspieltabellen lassen sich nicht bis %1 Bohnen erweitern:</source>
        <translation>The endgame tables cannot be extended to %1 beans:</translation>
    </message>
    <message>
        <source>Die Endspieltabellen bis %1 Bohnen erweitern?</source>
        <translation>Extend the endgame tables to %1 beans?</translation>
    </message>
    <message>
        <source>Dann kennt der Meister in Endspielen mit bis zu %1 Bohnen den genauen Wert jeder Stellung. Berechnet werden die Stellungen mit %2 bis %1 Bohnen, auf allen Prozessorkernen; Sie können währenddessen weiterspielen.</source>
        <translation>The master then knows the exact value of every position in endgames with up to %1 beans. The positions with %2 to %1 beans are calculated, on all processor cores; you can go on playing meanwhile.</translation>
    </message>
    <message>
        <source>Die Datei belegt etwa %1 auf der Festplatte (frei: %2):<byte value="xd"/>%3</source>
        <translation>The file takes about %1 on disk (free: %2):<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Die Berechnung braucht zeitweise etwa %1 Arbeitsspeicher (frei: %2).</source>
        <translation>The calculation needs about %1 of memory at times (free: %2).</translation>
    </message>
    <message>
        <source>Sie dauert etwa %1 (geschätzt nach der letzten Berechnung auf diesem Rechner).</source>
        <translation>It takes about %1 (estimated from the last calculation on this computer).</translation>
    </message>
    <message>
        <source>Sie dauert etwa %1 (geschätzt nach einer Messung auf einem Rechner mit %2 Prozessorkernen; dieser hat %3).</source>
        <translation>It takes about %1 (estimated from a measurement on a computer with %2 processor cores; this one has %3).</translation>
    </message>
    <message>
        <source>Eine abgebrochene Berechnung geht weiter: Die Stellungen bis %1 Bohnen sind schon berechnet, sie beginnt bei %2 Bohnen.</source>
        <translation>A cancelled calculation goes on: the positions up to %1 beans are already done, it starts at %2 beans.</translation>
    </message>
</context>
<context>
    <name>grubix::GameGraph</name>
    <message numerus="yes">
        <source>%n Bohnen</source>
        <comment>%n Bohne</comment>
        <translation>
            <numerusform>%n bean</numerusform>
            <numerusform>%n beans</numerusform>
        </translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>grober Fehler</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>ROT %1, %2</source>
        <translation>RED %1, %2</translation>
    </message>
    <message>
        <source>Stellung %1: %2</source>
        <translation>Position %1: %2</translation>
    </message>
    <message>
        <source>Zug %1, %2 Mulde %3</source>
        <translation>Move %1, %2 pit %3</translation>
    </message>
    <message>
        <source>am Anfang ausgeglichen</source>
        <translation>level at the start</translation>
    </message>
    <message>
        <source>%1 lag am Anfang vorn</source>
        <translation>%1 led at the start</translation>
    </message>
    <message>
        <source>ausgeglichen bis Zug %1</source>
        <translation>level until move %1</translation>
    </message>
    <message>
        <source>%1 lag bis Zug %2 vorn</source>
        <translation>%1 led until move %2</translation>
    </message>
    <message>
        <source>%1 verlor mit Zug %2 (%3) %4</source>
        <translation>%1 lost %4 with move %2 (%3)</translation>
    </message>
    <message>
        <source>am Ende ausgeglichen (%1)</source>
        <translation>level at the end (%1)</translation>
    </message>
    <message>
        <source>am Ende %1 mit %2 vorn (%3)</source>
        <translation>at the end %1 %2 ahead (%3)</translation>
    </message>
    <message>
        <source>am Anfang ausgeglichen (%1)</source>
        <translation>level at the start (%1)</translation>
    </message>
    <message>
        <source>am Anfang %1 mit %2 vorn (%3)</source>
        <translation>at the start %1 %2 ahead (%3)</translation>
    </message>
    <message>
        <source>nach Zug %1 ausgeglichen (%2)</source>
        <translation>level after move %1 (%2)</translation>
    </message>
    <message>
        <source>nach Zug %1 %2 mit %3 vorn (%4)</source>
        <translation>after move %1 %2 %3 ahead (%4)</translation>
    </message>
</context>
<context>
    <name>grubix::GameStudy</name>
    <message numerus="yes">
        <source>%n Fehler</source>
        <comment>%n Fehler</comment>
        <translation>
            <numerusform>%n mistake</numerusform>
            <numerusform>%n mistakes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n grobe Fehler</source>
        <comment>%n grober Fehler</comment>
        <translation>
            <numerusform>%n blunder</numerusform>
            <numerusform>%n blunders</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>keine Fehler</source>
        <translation>no mistakes</translation>
    </message>
    <message>
        <source>Analyse fertig: %1</source>
        <translation>Analysis done: %1</translation>
    </message>
</context>
<context>
    <name>grubix::MoveList</name>
    <message>
        <source>Fehler</source>
        <translation>mistake</translation>
    </message>
    <message>
        <source>grober Fehler</source>
        <translation>blunder</translation>
    </message>
    <message>
        <source>Partieverlauf</source>
        <translation>Move List</translation>
    </message>
    <message>
        <source>Züge der Partie</source>
        <translation>Moves of the game</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Partei</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Zug</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Ausgangsstellung</source>
        <translation>Starting position</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bester</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Zug %1, %2, %3</source>
        <translation>Move %1, %2, %3</translation>
    </message>
    <message>
        <source>Aufgebaute Stellung</source>
        <translation>Set-up position</translation>
    </message>
    <message>
        <source>%1: %2, %3, %4</source>
        <translation>%1: %2, %3, %4</translation>
    </message>
    <message numerus="yes">
        <source>%n Züge</source>
        <comment>%n Zug</comment>
        <translation>
            <numerusform>%n move</numerusform>
            <numerusform>%n moves</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Fehler (?)</source>
        <comment>%n Fehler (?)</comment>
        <translation>
            <numerusform>%n mistake (?)</numerusform>
            <numerusform>%n mistakes (?)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n grobe Fehler (??)</source>
        <comment>%n grober Fehler (??)</comment>
        <translation>
            <numerusform>%n blunder (??)</numerusform>
            <numerusform>%n blunders (??)</numerusform>
        </translation>
    </message>
    <message>
        <source>, Wert %1, bester Zug %2 mit %3, %4</source>
        <translation>, value %1, best move %2 with %3, %4</translation>
    </message>
    <message>
        <source>Wert des gespielten Zuges für die Partei, die ihn zog: der Unterschied der Speicher am Ende bei bestem Spiel, in Bohnen</source>
        <translation>Value of the move played for the side that played it: the difference of the stores at the end under best play, in beans</translation>
    </message>
    <message>
        <source>Der beste Zug und sein Wert, für dieselbe Partei</source>
        <translation>The best move and its value, for the same side</translation>
    </message>
    <message>
        <source>? Fehler: gibt 2 oder mehr Bohnen her; ?? grober Fehler: macht ein gewonnenes oder ausgeglichenes Spiel zu einem verlorenen</source>
        <translation>? mistake: gives away 2 or more beans; ?? blunder: turns a won or drawn game into a lost one</translation>
    </message>
    <message>
        <source>Wert für %1, die hier zog: %2</source>
        <translation>Value for %1, who moved here: %2</translation>
    </message>
    <message>
        <source>Bester Zug für %1 mit seinem Wert: %2</source>
        <translation>Best move for %1 with its value: %2</translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>column</comment>
        <translation>Mistakes</translation>
    </message>
</context>
<context>
    <name>grubix::PositionSetUpDialog</name>
    <message>
        <source>ROT</source>
        <translation>RED</translation>
    </message>
    <message>
        <source>BLAU</source>
        <translation>BLUE</translation>
    </message>
    <message>
        <source>Stellung aufbauen</source>
        <translation>Set Up Position</translation>
    </message>
    <message>
        <source>Am Zug</source>
        <translation>To move</translation>
    </message>
    <message>
        <source>&amp;Am Zug:</source>
        <translation>&amp;To move:</translation>
    </message>
    <message>
        <source>A&amp;usgangsstellung</source>
        <translation>&amp;Starting Position</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Bohnen: %1 von %2</source>
        <translation>Beans: %1 of %2</translation>
    </message>
</context>
<context>
    <name>grubix::ProofWindow</name>
    <message>
        <source>Stellung beweisen</source>
        <translation>Prove Position</translation>
    </message>
    <message>
        <source>Rechnet …</source>
        <translation>Calculating …</translation>
    </message>
    <message>
        <source>&amp;Stopp</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Angehalten. %1</source>
        <translation>Stopped. %1</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>grubix::TAboutBox</name>
    <message>
        <source>Info...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Grubix - Das Spiel</source>
        <translation>Grubix - The Game</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Grubix-Logo</source>
        <translation>Grubix logo</translation>
    </message>
</context>
<context>
    <name>grubix::TForm1</name>
    <message>
        <source>Grubix.hlp</source>
        <translation>Grubix.en.hlp</translation>
    </message>
    <message>
        <source>Spielstufe: %1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>Spielstufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Hinweis ein/aus</source>
        <translation>Hints on/off</translation>
    </message>
    <message>
        <source>Die Hilfedatei wurde nicht gefunden</source>
        <translation>The help file was not found</translation>
    </message>
    <message>
        <source>Neues Spiel?</source>
        <translation>Start a new game?</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Quit Grubix?</translation>
    </message>
    <message>
        <source>Spielbrett</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Neutrales Gesicht</source>
        <translation>Neutral face</translation>
    </message>
    <message>
        <source>Strahlendes Gesicht: einer der besten Züge</source>
        <translation>Beaming face: one of the best moves</translation>
    </message>
    <message>
        <source>Wütendes Gesicht: der schlechteste Zug</source>
        <translation>Angry face: the worst move</translation>
    </message>
    <message>
        <source>H: Hinweise aus</source>
        <translation>H: hints off</translation>
    </message>
    <message>
        <source>&amp;Spiel</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Partie ö&amp;ffnen...</source>
        <translation>&amp;Open Game...</translation>
    </message>
    <message>
        <source>Partie &amp;speichern...</source>
        <translation>&amp;Save Game...</translation>
    </message>
    <message>
        <source>Zug &amp;vor</source>
        <translation>Move &amp;Forward</translation>
    </message>
    <message>
        <source>Zug &amp;zurück</source>
        <translation>Move &amp;Back</translation>
    </message>
    <message>
        <source>&amp;Computerzug</source>
        <translation>&amp;Computer Move</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Spieleinstellungen</source>
        <translation>Game &amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Größe</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>&amp;Größer</source>
        <translation>&amp;Larger</translation>
    </message>
    <message>
        <source>&amp;Kleiner</source>
        <translation>&amp;Smaller</translation>
    </message>
    <message>
        <source>&amp;Partieverlauf</source>
        <translation>Move &amp;List</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;Allgemein</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>&amp;Bedienung</source>
        <translation>Con&amp;trols</translation>
    </message>
    <message>
        <source>&amp;Spielregeln</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>S&amp;trategien</source>
        <translation>&amp;Strategy</translation>
    </message>
    <message>
        <source>In&amp;fo</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Neues Spiel</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>Zug zurück</source>
        <translation>Move Back</translation>
    </message>
    <message>
        <source>Zug vor</source>
        <translation>Move Forward</translation>
    </message>
    <message>
        <source>Computerzug</source>
        <translation>Computer Move</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&amp;100 %</source>
        <translation>&amp;100 %</translation>
    </message>
    <message>
        <source>15&amp;0 %</source>
        <translation>15&amp;0 %</translation>
    </message>
    <message>
        <source>&amp;200 %</source>
        <translation>&amp;200 %</translation>
    </message>
    <message>
        <source>&amp;300 %</source>
        <translation>&amp;300 %</translation>
    </message>
    <message>
        <source>Zug zurückgenommen. </source>
        <translation>Move taken back. </translation>
    </message>
    <message>
        <source>Rechenfortschritt des Computers</source>
        <translation>Computer&apos;s progress</translation>
    </message>
    <message>
        <source>Wer ist am Zug?</source>
        <translation>Whose move is it?</translation>
    </message>
    <message>
        <source>Partie &amp;analysieren</source>
        <translation>&amp;Analyse Game</translation>
    </message>
    <message>
        <source>Stellung a&amp;ufbauen...</source>
        <translation>Set &amp;Up Position...</translation>
    </message>
    <message>
        <source>Stellung &amp;kopieren</source>
        <translation>Cop&amp;y Position</translation>
    </message>
    <message>
        <source>Stellung &amp;einfügen</source>
        <translation>&amp;Paste Position</translation>
    </message>
    <message>
        <source>&amp;Meisterstufe</source>
        <translation>&amp;Master Level</translation>
    </message>
    <message>
        <source>Anal&amp;yse</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>Zug zurückgenommen, die Bohnen liegen wieder in Mulde %1. </source>
        <translation>Move taken back, the beans are back in pit %1. </translation>
    </message>
    <message>
        <source>Hinweise ein</source>
        <translation>Hints on</translation>
    </message>
    <message>
        <source>Hinweise aus</source>
        <translation>Hints off</translation>
    </message>
    <message>
        <source>Spielstufe: Meister</source>
        <translation>Level: Master</translation>
    </message>
    <message>
        <source>Aus Fehlern &amp;lernen</source>
        <translation>&amp;Learn from Mistakes</translation>
    </message>
    <message>
        <source>Auf&amp;gaben</source>
        <translation>Pu&amp;zzles</translation>
    </message>
    <message>
        <source>Lösung ze&amp;igen</source>
        <translation>Show Ans&amp;wer</translation>
    </message>
    <message>
        <source>&amp;Endspieltabellen erweitern…</source>
        <translation>&amp;Extend Endgame Tables…</translation>
    </message>
    <message>
        <source>Zu groß für den Bildschirm, solange „Partieverlauf“ oder „Analyse“ gezeigt wird</source>
        <translation>Too large for the screen while “Move List” or “Analysis” is shown</translation>
    </message>
    <message>
        <source>Stellung be&amp;weisen</source>
        <translation>Pro&amp;ve Position</translation>
    </message>
</context>
<context>
    <name>grubix::TForm2</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Auto-Antwort</source>
        <translation>Auto answer</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>Ton</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Zahl schreiben ab</source>
        <translation>Numbers from</translation>
    </message>
    <message>
        <source>Bohnen.</source>
        <translation>beans.</translation>
    </message>
    <message>
        <source>Zugverzögerung in 1/4 Sekunden:</source>
        <translation>Move delay in 1/4 seconds:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zahl schreiben ab wie vielen Bohnen</source>
        <translation>Show numbers from how many beans</translation>
    </message>
    <message>
        <source>Zugverzögerung in 1/4 Sekunden</source>
        <translation>Move delay in 1/4 seconds</translation>
    </message>
</context>
<context>
    <name>grubix::ValueCertainty</name>
    <message>
        <source>exakt</source>
        <translation>exact</translation>
    </message>
    <message numerus="yes">
        <source>geschätzt, %n Züge tief</source>
        <comment>geschätzt, %n Zug tief</comment>
        <translation>
            <numerusform>estimated, %n move deep</numerusform>
            <numerusform>estimated, %n moves deep</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Grubix - Das Spiel</source>
        <translation>Grubix - The Game</translation>
    </message>
</context>
</TS>
