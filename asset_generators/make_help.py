#!/usr/bin/env python3
"""Builds the help files assets/help/Grubix.hlp (German, from the topics below) and
assets/help/Grubix.en.hlp (English, from the topics in help_en.py).

The file is a plain HTML 4 document in UTF-8 that the game's own help window
shows; each topic begins with an anchor named after its context string. It
must stay self-contained: no scripts, no pictures, no style sheets, no links
leaving the document. main() checks that before writing.
Run: python3 asset_generators/make_help.py
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_en  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "help", "Grubix.hlp")
OUT_EN = os.path.join(ROOT, "assets", "help", "Grubix.en.hlp")

TITLE = "Grubix - Das Spiel"

# Cell colours of the little board diagrams.
RED_CELL = 'bgcolor="#f4c8c8"'
BLUE_CELL = 'bgcolor="#c8d4f4"'
STORE_CELL = 'bgcolor="#e8e8e8"'


def board_table(store_red="Speicher ROT", store_blue="Speicher BLAU"):
    top = "".join('<td align="center" width="36" %s>%d</td>' % (BLUE_CELL, p) for p in range(7, 13))
    bottom = "".join('<td align="center" width="36" %s>%d</td>' % (RED_CELL, p)
                     for p in range(6, 0, -1))
    return (
        '<table border="1" cellspacing="0" cellpadding="4">\n'
        '<tr>%s<td align="center" width="80" %s><b>%s</b></td></tr>\n'
        '<tr>%s<td align="center" width="80" %s><b>%s</b></td></tr>\n'
        '</table>\n' % (top, STORE_CELL, store_blue, bottom, STORE_CELL, store_red))


TOPICS = [
    ("id_content", "Inhalt", """
<p>Willkommen bei <b>Grubix - Das Spiel</b> von Plomwerk, dem traditionellen
Bohnenspiel für einen Spieler gegen den Computer oder für zwei Spieler an
einer Maus.</p>
<ul>
<li><a href="#id_common">Allgemein</a> – worum es geht, das Spielbrett, wer spielt</li>
<li><a href="#id_interface">Bedienung</a> – Menü, Werkzeugleiste, Spielbrett,
Statusleiste und Spieleinstellungen</li>
<li><a href="#id_rules">Spielregeln</a> – Säen, Schlagen, Spielende und Wertung</li>
<li><a href="#id_strategy">Strategien</a> – Ratschläge für bessere Züge</li>
</ul>
<p>Diese Hilfe erreichen Sie jederzeit mit <b>F1</b>, über den Knopf
<i>Hilfe</i> der Werkzeugleiste oder über das Menü <i>Hilfe</i>.</p>
"""),

    ("id_common", "Allgemein", """
<p>Das Bohnenspiel ist ein altes Spiel aus der großen Familie der Mulden-
oder Mancala-Spiele, in denen Bohnen oder Steine über ein Brett mit Mulden
gesät und eingesammelt werden. Zwei Parteien ziehen abwechselnd; wer am
Ende die meisten Bohnen in seinem Speicher gesammelt hat, gewinnt.</p>

<h2>Das Spielbrett</h2>
<p>Das Brett liegt über einem Landschaftsbild und besteht aus zwei Reihen von
je sechs Mulden und zwei Speichern. Die Mulden sind mit 1 bis 12
nummeriert; die Nummer steht klein links oberhalb jeder Mulde.</p>
"""
     + board_table() + """
<ul>
<li><b>ROT</b> besitzt die untere Reihe mit den Mulden 1 bis 6 (von rechts
nach links) und den Speicher unten rechts mit dem roten Rand.</li>
<li><b>BLAU</b> besitzt die obere Reihe mit den Mulden 7 bis 12 (von links
nach rechts) und den Speicher oben rechts mit dem blauen Rand.</li>
</ul>
<p>Zu Beginn liegen in jeder Mulde 6 Bohnen, zusammen 72; die Speicher sind
leer. Kleine Anzahlen zeigt das Brett als Bohnen, die wie die Augen eines
Würfels angeordnet sind, größere Anzahlen als Zahl (ab 10 Bohnen; die
Grenze lässt sich in den Spieleinstellungen ändern).</p>

<h2>Wer spielt?</h2>
<p><b>ROT zieht in jedem neuen Spiel zuerst;</b> in einer aufgebauten Stellung
ist die Partei am Zug, die Sie dort gewählt haben. Das Programm kennt keine feste
Zuteilung der Farben: Ein Mausklick gilt immer für die Partei, die gerade am
Zug ist. So können Sie</p>
<ul>
<li>gegen den Computer spielen: Sie ziehen, und mit eingeschalteter
<i>Auto-Antwort</i> antwortet der Computer sofort mit dem Zug der anderen
Farbe;</li>
<li>zu zweit an einer Maus spielen: Schalten Sie dazu die <i>Auto-Antwort</i>
in den Spieleinstellungen aus;</li>
<li>den Computer mit dem Knopf <i>Computerzug</i> jederzeit für die Partei am
Zug ziehen lassen – auch für Sie selbst oder, Zug um Zug, eine ganze
Partie gegen sich selbst.</li>
</ul>
<p>Wie stark der Computer spielt, bestimmt die <i>Spielstufe</i> von 1 bis 10
in der Statusleiste. Alle Einstellungen gelten nur bis zum Programmende;
jeder Start beginnt mit den Grundeinstellungen.</p>
"""),

    ("id_interface", "Bedienung", """
<h2>Das Menü</h2>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Befehl</th><th align="left">Taste</th><th align="left">Wirkung</th></tr>
<tr><td>Spiel – Neu</td><td>F3, Strg+N</td><td>Fragt „Neues Spiel?“ und beginnt
nach <i>Ja</i> eine neue Partie. Solange die Ausgangsstellung gezeigt wird,
geschieht nichts; bei einer aufgebauten oder eingefügten Stellung wird auch
vor dem ersten Zug gefragt.</td></tr>
<tr><td>Spiel – Partie öffnen...</td><td>Strg+O</td><td>Holt eine gespeicherte
Partie zurück (siehe unten).</td></tr>
<tr><td>Spiel – Partie speichern...</td><td>Strg+S</td><td>Bewahrt die Partie in
einer Datei auf (siehe unten).</td></tr>
<tr><td>Spiel – Zug vor</td><td>Strg+Y, Strg+Umschalt+Z</td><td>Geht in der Zugfolge einen Zug vorwärts.</td></tr>
<tr><td>Spiel – Zug zurück</td><td>Strg+Z</td><td>Geht in der Zugfolge einen Zug
zurück. Gegen den Computer sind es zwei Schritte bis zu Ihrem eigenen Zug
(siehe <i>Zugfolge und Zurücknehmen</i>).</td></tr>
<tr><td>Spiel – Computerzug</td><td>F5</td><td>Der Computer überlegt und zieht
für die Partei am Zug, wie der Knopf <i>Computerzug</i>.</td></tr>
<tr><td>Spiel – Partie analysieren</td><td>F6</td><td>Bewertet jede Stellung
der Partie und zeigt im Partieverlauf Wert, besten Zug und Fehler jedes Zuges
(siehe <i>Partien studieren</i>).</td></tr>
<tr><td>Spiel – Stellung beweisen</td><td>F9</td><td>Beweist im Hintergrund
den genauen Wert der gezeigten Stellung; ein zweiter Aufruf, Esc oder
<b>Stopp</b> hält den Beweis an (siehe <i>Partien studieren</i>).</td></tr>
<tr><td>Spiel – Aus Fehlern lernen</td><td>F7</td><td>Nach der Analyse: zeigt
die Stellung vor jedem Ihrer Fehler (? und ??) und lässt Sie den besten Zug
suchen; ein zweiter Aufruf beendet das (siehe <i>Partien studieren</i>).</td></tr>
<tr><td>Spiel – Aufgaben</td><td>F8</td><td>Stellt die Aufgaben, die dem
Spiel beiliegen, eine nach der anderen; ein zweiter Aufruf beendet sie (siehe
<i>Partien studieren</i>).</td></tr>
<tr><td>Spiel – Lösung zeigen</td><td>Umschalt+F7</td><td>Zeigt beim Lernen
aus Fehlern oder bei einer Aufgabe den besten Zug und geht weiter.</td></tr>
<tr><td>Spiel – Stellung aufbauen...</td><td></td><td>Öffnet einen Dialog, in
dem Sie die Bohnen jeder Mulde, beide Speicher und die Partei am Zug
eintragen; <b>OK</b> beginnt dort eine neue Partie.</td></tr>
<tr><td>Spiel – Stellung kopieren</td><td>Strg+C</td><td>Legt die gezeigte
Stellung als Text in die Zwischenablage.</td></tr>
<tr><td>Spiel – Stellung einfügen</td><td>Strg+V</td><td>Beginnt eine Partie
mit der Stellung aus der Zwischenablage.</td></tr>
<tr><td>Spiel – Beenden</td><td>Strg+Q</td><td>Beendet das Programm. Zeigt das
Brett nicht die Ausgangsstellung, fragt es vorher „Programm beenden?“.
Rechnet der Computer gerade, schließt er seine Suche rasch ab und führt seinen Zug noch aus; danach lässt sich das
Programm beenden.</td></tr>
<tr><td>Optionen – Spieleinstellungen</td><td></td><td>Öffnet den Dialog
<i>Einstellungen</i> (siehe unten).</td></tr>
<tr><td>Optionen – Meisterstufe</td><td>Strg+M</td><td>Schaltet die
Meisterstufe ein oder aus (siehe unten).</td></tr>
<tr><td>Optionen – Partieverlauf</td><td></td><td>Zeigt oder schließt die
Liste der Züge in der Seitenleiste des Fensters, neben dem Brett (siehe
unten).</td></tr>
<tr><td>Optionen – Analyse</td><td></td><td>Zeigt oder schließt das
Analysefenster mit den Werten aller Züge der gezeigten Stellung (siehe
<i>Partien studieren</i>).</td></tr>
<tr><td>Optionen – Endspieltabellen erweitern…</td><td></td><td>Berechnet
die größeren Endspieltabellen bis 24 Bohnen, beim nächsten Mal bis 26, 28
und 30 Bohnen, während Sie weiterspielen (siehe <i>Die Meisterstufe</i>).</td></tr>
<tr><td>Optionen – Größe – 100 %, 150 %, 200 %, 300 %</td><td>Strg+0 (100 %)</td>
<td>Zeigt das ganze Fenster in dieser Größe (siehe unten).</td></tr>
<tr><td>Optionen – Größe – Größer, Kleiner</td><td>Strg++, Strg+-</td>
<td>Eine Größe weiter nach oben oder unten.</td></tr>
<tr><td>Hilfe – Inhalt</td><td>F1</td><td>Zeigt diese Hilfe mit dem Inhaltsverzeichnis.</td></tr>
<tr><td>Hilfe – Allgemein, Bedienung, Spielregeln, Strategien</td><td></td>
<td>Zeigen das jeweilige Kapitel dieser Hilfe.</td></tr>
<tr><td>Hilfe – Info</td><td></td><td>Zeigt Programmname und Hersteller.</td></tr>
</table>

<h2>Die Werkzeugleiste</h2>
<p>Die Knöpfe unter dem Menü färben sich, sobald die Maus darauf zeigt, und
nennen ihre Aufgabe in einem kleinen Hinweisfenster. Von links nach
rechts:</p>
<ul>
<li><b>Neues Spiel</b> (Blatt Papier) – wie <i>Spiel – Neu</i>.</li>
<li><b>Zug zurück</b> (Pfeil nach links) und <b>Zug vor</b> (Pfeil nach
rechts) – blättern in der Zugfolge der Partie.</li>
<li><b>Computerzug</b> (Computer) – der Computer überlegt und zieht für
die Partei, die am Zug ist. Ein Druck, während er noch rechnet, setzt die
Rechentiefe für den Rest der Suche auf 6 Züge. Auf den Spielstufen 7 bis 10
wird der Computer so schneller fertig; auf den Stufen 1 bis 5 dagegen
rechnet er den Rest tiefer und braucht dafür länger, und auf Stufe 6 ändert
sich nichts.</li>
<li><b>Hilfe</b> (Fragezeichen) – öffnet diese Hilfe.</li>
</ul>

<h2>Ziehen auf dem Spielbrett</h2>
<p>Sie säen Ihre Bohnen wie mit der Hand, Bohne für Bohne:</p>
<ol>
<li><b>Aufnehmen:</b> Klicken Sie auf eine nicht leere Mulde der Partei am
Zug. Alle Bohnen der Mulde kommen in die Hand; die Mulde ist nun leer.</li>
<li>Die Bohnen in der Hand <b>folgen dem Mauszeiger</b> als kleines Bild und
zeigen, wie viele Sie noch tragen.</li>
<li><b>Ablegen:</b> Klicken Sie auf die <i>nächste</i> Mulde in Säerichtung
(nach Mulde 12 folgt Mulde 1). Jeder Klick legt genau eine Bohne ab. Klicks
auf andere Mulden werden nicht beachtet.</li>
<li>Mit der letzten Bohne ist der Zug fertig: Schlagbare Mulden werden
gelb umrandet und in Ihren Speicher geleert, dann ist die andere Partei am
Zug.</li>
<li><b>Abbrechen:</b> Ein Klick auf die Startmulde nimmt den ganzen Zug
zurück; alle Bohnen liegen wieder an ihrem Platz. Ausnahme: Ist die
Startmulde selbst die nächste Mulde – mit 12 oder mehr Bohnen kommen Sie
beim Säen wieder bei ihr an –, legt der Klick dort eine Bohne ab, statt den
Zug abzubrechen. Sind Sie an ihr vorbei, bricht ein Klick auf sie wieder
ab.</li>
</ol>
<p>Jede Maustaste zählt als Klick. Während der Computer rechnet oder einen
Zug vorführt, nimmt das Brett keine Klicks an.</p>

<h2>Der Zug des Computers</h2>
<p>Der Computer zeigt seinen Zug langsam vor: Die Startmulde bekommt einen
roten Ring, die Zielmulde (die Mulde der letzten Bohne) einen gelben. Dann
leuchtet jede Mulde kurz rot auf, bevor eine Bohne hineinfällt. Geschlagene
Mulden werden gelb umrandet, geleert, und der Speicher zeigt die neue
Summe. Das Tempo stellen Sie mit der <i>Zugverzögerung</i> ein.</p>

<h2>Die Statusleiste</h2>
<p>Unter dem Brett stehen von links nach rechts:</p>
<ul>
<li><b>Spielstufe</b> mit Schieberegler von 1 bis 10: wie viele Züge der
Computer vorausberechnet. Höhere Stufen spielen stärker, rechnen aber
länger. Eine Änderung gilt ab dem nächsten Computerzug.</li>
<li>Bei eingeschalteter <b>Meisterstufe</b> steht dort „Spielstufe:
Meister“, und der Schieberegler verschwindet, weil seine Stufen dann nicht
gelten; schalten Sie die Meisterstufe aus, ist er mit seiner Stufe wieder
da.</li>
<li><b>Farbkreis und letzter Zug:</b> Der erste Kreis hat die Farbe der
Partei, die zuletzt gezogen hat; daneben steht ihr Zug, zum Beispiel
<b>3(6)-9</b>: aus Mulde 3 mit 6 Bohnen gesät, die letzte Bohne fiel in
Mulde 9.</li>
<li><b>Farbkreis mit „?“:</b> die Farbe der Partei, die jetzt am Zug
ist.</li>
<li><b>Fortschrittsbalken:</b> erscheint, während der Computer seinen Zug
sucht, in der Farbe der ziehenden Partei, und zeigt in Prozent, wie weit die
Suche ist.</li>
<li><b>Hinweisanzeige</b> ganz rechts: ein schwarzes <b>H</b>, solange die
Zughinweise aus sind, sonst ein Gesicht. Ein Klick darauf schaltet die
Hinweise ein oder aus.</li>
</ul>

<h2>Zughinweise</h2>
<p>Bei eingeschalteten Hinweisen genügt es, mit der Maus auf eine spielbare
Mulde der Partei am Zug zu zeigen: Die Mulde, in die die letzte Bohne dieses
Zuges fallen würde, bekommt einen gelben Ring, und nach kurzer Rechnung
bewertet das Gesicht den Zug:</p>
<ul>
<li>strahlendes Gesicht – einer der besten Züge;</li>
<li>wütendes Gesicht mit gesträubten Haaren – der schlechteste Zug, aber
nur, wenn alle sechs Mulden der Partei am Zug Bohnen enthalten;</li>
<li>neutrales Gesicht – ein Zug dazwischen. Ist eine Mulde der Partei am Zug
leer, zeigt auch der schlechteste Zug dieses Gesicht.</li>
</ul>
<p>Die Hinweise rechnen unabhängig von der Spielstufe immer 6 Züge
voraus.</p>

<h2>Zugfolge und Zurücknehmen</h2>
<p>Jede Stellung der Partie wird aufbewahrt. Mit <i>Zug zurück</i> und
<i>Zug vor</i> blättern Sie beliebig durch die Partie (bei eingeschaltetem
Ton mit einem kurzen Signal). Ziehen Sie in einer früheren Stellung, geht das
Spiel von dort weiter; die späteren Züge werden dabei verworfen.</p>
<p>Jeder Schritt zurück gibt den Zug an die andere Partei. Spielen Sie
gegen den Computer, nimmt ein einzelner Schritt nur seine Antwort zurück, und
seine Farbe ist wieder am Zug: Ihr nächster Klick zieht dann für ihn, und die
<i>Auto-Antwort</i> spielt Ihre Farbe. Um Ihren eigenen Zug zurückzunehmen,
gehen Sie deshalb <b>zwei Züge zurück</b>.</p>

<h2>Partien speichern und öffnen</h2>
<p>Mit <i>Spiel – Partie speichern...</i> (Strg+S) bewahren Sie die Partie in
einer Datei auf, mit <i>Spiel – Partie öffnen...</i> (Strg+O) holen Sie sie
zurück; die Datei wählen Sie im Dateidialog. Beides geht nicht, solange der
Computer rechnet oder Sie Bohnen in der Hand haben. Sind Züge gemacht, die
noch in keiner Datei stehen, fragt das Öffnen vorher „Laufende Partie
verwerfen?“; gleich nach dem Speichern oder Öffnen fragt es nicht. Gespeichert werden alle
Züge der Partie und die gezeigte Stellung; nach dem Öffnen blättern Sie wie
gewohnt vor und zurück oder spielen weiter. Ein Doppelklick auf eine
<b>.grubix</b>-Datei im Dateimanager startet das Spiel mit dieser Partie.</p>
<p>Eine gespeicherte Partie ist eine einfache Textdatei: In der ersten Zeile
steht <b>Grubix-Partie 1</b>, danach die Startmulden der Züge (1 bis 12) von der
Ausgangsstellung an, getrennt durch Leerzeichen oder Zeilenwechsel, und zuletzt
<b>Stand</b> mit der Nummer der gezeigten Stellung (0 ist die
Ausgangsstellung). Leere Zeilen und Zeilen, die mit <b>#</b> beginnen, sind
Bemerkungen; beim Speichern steht vor jedem Zug eine solche Zeile mit Nummer,
Partei und Zug, zum Beispiel <b># Zug 1, ROT: 3(6)-9</b>. Enthält eine Datei
etwas, das keine Partie ergibt, etwa einen Zug aus einer leeren Mulde, nennt
eine Meldung die Zeile und den Grund, und die Partie auf dem Brett bleibt, wie
sie war.</p>

<h2>Der Partieverlauf</h2>
<p><i>Optionen – Partieverlauf</i> zeigt in der Seitenleiste des Fensters,
neben dem Brett, eine Liste aller Züge der Partie mit Nummer, Partei und Zug, darüber die
Ausgangsstellung (bei einer aufgebauten oder eingefügten Stellung „Aufgebaute Stellung“); die Zeile der Stellung auf
dem Brett ist ausgewählt, farbig und fett hervorgehoben. Ein Klick auf eine
Zeile blättert zu dieser Stellung, Zug für Zug wie mit <i>Zug zurück</i> und
<i>Zug vor</i>. Mit der Tastatur (nach einem Klick in die Liste oder Tab)
blättern Pfeil nach oben und unten einen Zug zurück oder vor, Pos1 und Ende
zum Anfang und zum Ende der Partie; die Eingabetaste zeigt die Zeile, auf der
die Auswahl steht, falls das Blättern gerade nicht ging. Ein zweiter Aufruf
des Menüpunkts schließt die Liste wieder. Die Seitenleiste trägt oben den
Partieverlauf und darunter das Analysefenster; solange sie zu sehen ist, ist
das Fenster um sie breiter und, wo sie es braucht, höher, das Brett bleibt
oben links, wie es ist, und das Fenster rückt als Ganzes auf den Bildschirm;
sie verdeckt nie das Brett. Eine Größe, bei der Brett und Seitenleiste nicht
auf den Bildschirm passen, ist dann im Menü abgeschaltet und sagt im Tipp,
warum. Sind beide geschlossen, verschwindet sie, und das
Fenster hat wieder seine eigene Größe.</p>

<h2>Partien studieren</h2>
<p><b>Partie analysieren.</b> <i>Spiel – Partie analysieren</i> (F6) bewertet
jede Stellung der Partie mit der stärksten Suche des Programms und, wo nur
noch wenige Bohnen in den Mulden liegen, mit seinen Endspieltabellen. Der
Fortschrittsbalken der Statusleiste zählt die fertigen Stellungen, zum
Beispiel <b>12/40</b>. Währenddessen bleibt das Fenster bedienbar, aber
gezogen wird nicht: Spielbefehle sind wie während eines Computerzugs
gesperrt. <b>Esc</b> bricht die Analyse ab; <i>Spiel – Neu</i> bricht sie ab
und fragt dann nach dem neuen Spiel. Ohne einen Zug in der Partie, während
der Computer rechnet oder Sie Bohnen tragen, geschieht nichts.</p>
<p>Danach zeigt der Partieverlauf zu jedem Zug seinen <b>Wert</b>, den
<b>besten Zug</b> mit dessen Wert und eine <b>Marke</b>: <b>?</b> für einen
Fehler, der mindestens 2 Bohnen gegenüber dem besten Zug verschenkt, <b>??</b>
für einen groben Fehler, der eine gewonnene oder ausgeglichene Partie zur
verlorenen macht. <b>??</b> steht nur, wo das sicher ist: beide Werte sind
exakt, oder die Suche hat mindestens 12 Züge (Züge beider Parteien gezählt)
vorausgerechnet; eine flachere Schätzung derselben Wende gilt höchstens als
Fehler (<b>?</b>). Ein Wert ist der Unterschied der beiden Speicher am Ende
der Partie bei bestem Spiel beider Seiten, gesehen von der Partei, die zieht:
+4 heißt, sie gewinnt mit 4 Bohnen. Unter der Liste steht für jede Partei,
wie viele Züge, Fehler und grobe Fehler sie gemacht hat. Blättern behält die
Analyse; ein neuer Zug verwirft sie ab der Stelle, an der er die Partie
ändert. Ein Bildschirmleser liest jede Zeile mit Wert und Marke vor und
meldet das Ende der Analyse, zum Beispiel „Analyse fertig: ROT 2 Fehler, BLAU
1 grober Fehler“.</p>
<p><b>Exakt oder geschätzt.</b> Jeder Wert ist entweder <b>exakt</b>, aus den
Endspieltabellen, am Ende der Partie oder von einer Suche, die jede Zugfolge
bis zum Ende gerechnet hat, oder <b>geschätzt</b> von einer Suche, die nur
einige Züge tief sehen konnte. Partieverlauf, Analysefenster und Verlauf sagen
es mit denselben Worten: „exakt“ oder zum Beispiel „geschätzt, 14 Züge tief“.
Im Partieverlauf steht vor einem geschätzten Wert ein <b>≈</b>; die Worte
nennen der Hinweis über dem Wert und der Bildschirmleser. Geschätzte Werte
zweier Stellungen nacheinander können einander widersprechen; exakte nie.</p>
<p><b>Stellung beweisen.</b> <i>Spiel – Stellung beweisen</i> (<b>F9</b>)
beweist den genauen Wert der Stellung auf dem Brett: Der Beweiser rechnet
jede Zugfolge bis zum Ende der Partie oder bis in die Endspieltabellen und
schätzt nichts. Ein Fenster unter dem Spiel zeigt, was bisher bewiesen ist,
zum Beispiel „Bisher bewiesen: ROT gewinnt mit 4 bis 20 Bohnen Vorsprung“,
dazu die durchsuchten Stellungen und die Zeit. Am Ende steht dort das
Ergebnis, zum Beispiel „Bewiesen: ROT gewinnt mit 16 Bohnen Vorsprung
(Endstand ROT 44 - BLAU 28), bester Zug Mulde 2“. Der Vorsprung ist der am
Ende der Partie, die Bohnen schon in den Speichern eingerechnet. Stellungen
mit bis zu 17 Bohnen in den Mulden (mit erweiterten Endspieltabellen bis zu
24) stehen in den Tabellen und sind sofort bewiesen; mit 30 bis 36 Bohnen
dauert ein Beweis Sekunden bis Minuten, und die frühen Stellungen einer
Partie lassen sich bisher nicht beweisen. Solange der Beweis läuft, ist wie
bei der Analyse das Ziehen gesperrt; die übrigen Befehle wirken. Der Knopf
<b>Stopp</b>, <b>Esc</b>, ein zweites F9, <i>Spiel – Neu</i> und
<i>Beenden</i> halten ihn an; dann nennt das Fenster, was bis dahin bewiesen
ist, zum Beispiel „Angehalten. Bisher bewiesen: ROT verliert nicht:
unentschieden oder bis zu 8 Bohnen Vorsprung“. Ein Bildschirmleser liest das
Ergebnis vor. Im Verlauf ist ein bewiesener Wert ein volles Quadrat statt
eines Punktes, dessen Tipp den Beweis nennt; das Analysefenster zeigt ihn
mit ✔ unter den Werten.</p>
<p><b>Der Verlauf.</b> Sobald Stellungen der Partie bewertet sind, zeigt der
Partieverlauf unter seinen Zeilen den <b>Verlauf</b>: den Wert jeder
Stellung aus der Sicht von ROT als Punkt, die Punkte zu einer Linie
verbunden, über der Nulllinie die Hälfte von ROT rot, darunter die von BLAU
blau getönt. Ein exakter Wert ist ein voller Punkt, ein geschätzter ein
hohler; ein Zug mit <b>?</b> oder <b>??</b> trägt seine Marke und einen
farbigen Ring, und eine senkrechte Linie zeigt die Stellung auf dem Brett.
Ein Klick auf einen Punkt blättert zu dieser Stellung wie ein Klick auf die
Zeile im Partieverlauf; mit der Tastatur (nach einem Klick in den Verlauf
oder Tab) gehen Pfeil nach links und rechts einen Zug zurück oder vor, Pos1
und Ende zum Anfang und zum Ende. Der Verlauf wird mit dem Partieverlauf
gezeigt und geschlossen und folgt der Größe. Ein Bildschirmleser hört eine
Zusammenfassung, etwa „ROT lag bis Zug 12 vorn, ROT verlor mit Zug 13 (??) 6
Bohnen, am Ende BLAU mit 4 Bohnen vorn (exakt)“, und den Text des gezeigten
Punkts.</p>
<p><b>Das Analysefenster.</b> <i>Optionen – Analyse</i> zeigt in der
Seitenleiste des Fensters, unter dem Partieverlauf und neben dem Brett, für
die Stellung auf dem Brett die sechs Züge der Partei am Zug
mit ihren Werten, den besten zuerst, den erwarteten Endstand, die beste
Zugfolge (die Startmulden der nächsten Züge) und ob das Ergebnis
<b>exakt</b> ist (Endspieltabellen oder bis zum Ende gerechnet) oder
geschätzt. Es rechnet nach jedem Zug, jedem Blättern und jeder aufgebauten
Stellung neu, in einem eigenen Rechenstrang, so dass Spiel, Computerzug und
Vorführung davon unberührt bleiben. Geschlossen rechnet es nicht.</p>
<p><b>Stellung aufbauen.</b> <i>Spiel – Stellung aufbauen...</i> öffnet einen
Dialog mit einem Feld für jede Mulde, angeordnet wie auf dem Brett, den
beiden Speichern und der Partei am Zug; er beginnt mit der gezeigten
Stellung, <b>Ausgangsstellung</b> füllt die Felder mit der Anfangsstellung.
Mit <b>Tab</b> gehen Sie von Mulde 1 bis 12, dann zu den Speichern und zur
Partei am Zug. <b>OK</b> prüft die Felder: Eine Zahl fehlt oder ist negativ,
oder es liegen nicht genau 72 Bohnen auf dem Brett – dann nennt eine Meldung
das Problem, und der Dialog bleibt offen. Sonst beginnt dort eine neue
Partie; <i>Zug zurück</i> führt höchstens bis zu dieser Stellung. Kann die
Partei am Zug nicht mehr ziehen, endet die Partie gleich wie üblich.</p>
<p><b>Kopieren und Einfügen.</b> <b>Strg+C</b> legt die gezeigte Stellung als
Text in die Zwischenablage: <b>R</b> oder <b>B</b> für die Partei am Zug, dann
die 14 Felder vom Speicher ROT über die Mulden 1 bis 12 zum Speicher BLAU,
zum Beispiel <b>R 0 6 6 6 6 6 6 6 6 6 6 6 6 0</b> für die Ausgangsstellung.
<b>Strg+V</b> beginnt eine Partie mit einer solchen Stellung aus der
Zwischenablage, nach denselben Prüfungen; sind schon Züge gemacht, fragt es
vorher „Laufende Partie verwerfen?“. Ein Text, der keine Stellung ist, wird
mit einer Meldung abgewiesen. Ein Bildschirmleser hört „Stellung aus der
Zwischenablage eingefügt.“ und, wer am Zug ist.</p>
<p><b>Aufgebaute Stellungen speichern.</b> Eine Partie, die nicht mit der
Ausgangsstellung beginnt, speichert das Programm mit der ersten Zeile
<b>Grubix-Partie 2</b> und einer Zeile <b>Start</b> mit der Anfangsstellung
in derselben Schreibweise vor den Zügen, zum Beispiel
<b>Start B 30 0 0 2 0 0 1 0 0 3 0 0 2 34</b>. Partien aus der
Ausgangsstellung bleiben <b>Grubix-Partie 1</b>, so dass ältere Fassungen des
Programms sie weiter lesen.</p>
<p><b>Aus Fehlern lernen.</b> Nach der Analyse führt <i>Spiel – Aus Fehlern
lernen</i> (F7) durch die Fehler (<b>?</b> und <b>??</b>) einer Partei: Es
zeigt die Stellung vor dem Fehler und fragt nach dem besten Zug. Gemeint
sind Ihre eigenen Fehler: gegen den Computer die der Partei, für die der
Computer nicht gezogen hat; spielen zwei Personen (oder ist das nicht bekannt,
etwa bei einer geöffneten Partie), die der Partei, die in der gezeigten
Stellung am Zug ist. Hat diese Partei keinen Fehler gemacht, kommen die Fehler
der anderen an die Reihe; die erste Frage sagt, wessen Fehler es sind. Ihren
Versuch machen Sie wie einen Zug, mit einem Klick auf die Mulde oder mit den
Tasten <b>1</b> bis <b>6</b>; gesät wird dabei nicht, der Zug wird nur
bewertet. Ist er so gut wie der beste Zug (nach der Suche oder den
Endspieltabellen), wird er gelobt und die beste Fortsetzung mit den ersten
Zügen beider Parteien gezeigt; sonst heißt es in einer Warnung „Versuchen Sie
es noch einmal“ mit dem Wert, den Ihr Zug gehabt hätte, und ob er wenigstens
besser war als der Zug der Partie. Ein Klick auf eine leere Mulde oder eine
der anderen Partei kostet keinen Versuch; eine Meldung sagt, warum er nicht
zählt. Nach drei Versuchen oder mit <i>Spiel – Lösung zeigen</i>
(<b>Umschalt+F7</b>) erscheint die Lösung, dann der nächste Fehler; nach dem
letzten meldet ein Fenster „Alle Fehler durchgesehen.“, und wer mit
<b>Esc</b> oder F7 aufhört, sieht „Aus Fehlern lernen beendet.“
<b>Esc</b>, ein zweites F7, <i>Neu</i>, das Öffnen einer Partie, das
Schließen des Fensters und jeder Befehl, der weiterspielen oder eine andere
Stellung zeigen würde, beenden das Lernen. Die Partie selbst bleibt dabei
unverändert: Zugfolge, Speicher und gezeigte Stellung sind danach wie zuvor.
Ohne Analyse oder ohne Fehler sagt eine Meldung, warum nichts geschieht.</p>
<p><b>Aufgaben.</b> <i>Spiel – Aufgaben</i> (<b>F8</b>) stellt die Aufgaben,
die dem Spiel beiliegen: Stellungen mit genau einem besten Zug, der mindestens
zwei Bohnen mehr gewinnt als jeder andere. Sie kommen von leicht nach schwer,
beginnend mit der ersten, die Sie noch nicht gelöst haben. Das Brett zeigt die
Stellung, die Frage nennt Nummer, Schwierigkeit, die Zahl der gelösten
Aufgaben und die Partei am Zug: „ROT am Zug, finden Sie den besten Zug“.
Versuche, Lob, „Versuchen Sie es noch einmal“ mit dem Wert Ihres Zuges, die
Lösung nach drei Versuchen oder mit <b>Umschalt+F7</b> und das Ende mit
<b>Esc</b>, einem zweiten F8 oder einem anderen Befehl gehen wie beim Lernen
aus Fehlern; danach ist die Partie wieder wie zuvor. Eine gelöste Aufgabe
merkt sich das Programm in der Datei <b>solved-puzzles.txt</b> im Ordner
<b>grubix</b> unter <b>$XDG_DATA_HOME</b> (sonst <b>~/.local/share</b>); sonst
speichert es nichts. Fehlt die Datei oder ist sie beschädigt, beginnen die
Aufgaben von vorn; lässt sie sich nicht schreiben, sagt das eine Meldung
einmal, und die Aufgaben gehen weiter.</p>

<h2>Der Dialog Einstellungen</h2>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Feld</th><th align="left">Bedeutung</th><th align="left">Grundwert</th></tr>
<tr><td>Auto-Antwort</td><td>Der Computer antwortet nach jedem Ihrer Züge
sofort. Ausschalten, um zu zweit zu spielen.</td><td>ein</td></tr>
<tr><td>Hinweis</td><td>Zughinweise beim Zeigen auf eine Mulde (wie ein Klick
auf die Hinweisanzeige).</td><td>aus</td></tr>
<tr><td>Ton</td><td>Geräusche beim Aufnehmen und Ablegen, bei den Zügen des
Computers, beim Schlagen und beim Blättern.</td><td>ein</td></tr>
<tr><td>Zahl schreiben ab … Bohnen.</td><td>Ab dieser Anzahl zeigt
eine Mulde ihre Bohnen als Zahl statt als Bohnenbild (1 bis 22).</td><td>10</td></tr>
<tr><td>Zugverzögerung in 1/4 Sekunden</td><td>Länge jeder Pause beim
Vorführen der Züge (1 bis 8).</td><td>2</td></tr>
</table>
<p><b>OK</b> übernimmt die Werte und zeichnet das Brett neu; <b>Abbruch</b>
lässt das Spiel unverändert.</p>

<h2>Spielen mit der Tastatur</h2>
<p>Das ganze Spiel geht auch ohne Maus. Die Tasten wirken, solange das
Hauptfenster aktiv und kein Dialog offen ist. Jede Taste tut genau dasselbe
wie der Klick oder Befehl, für den sie steht: Was dort gerade nicht geht –
etwa während der Computer rechnet –, geht auch mit der Taste nicht.</p>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Taste</th><th align="left">Wirkung</th></tr>
<tr><td>1 bis 6</td><td>Nimmt die Mulde mit dieser Nummer in der Reihe der
Partei am Zug auf, gezählt in Säerichtung: für ROT die Mulden 1 bis 6, für
BLAU die Mulden 7 bis 12 (Taste 1 ist dann Mulde 7). Wie ein Klick auf diese
Mulde; während Sie Bohnen tragen, legt sie also in der nächsten Mulde eine
Bohne ab oder nimmt in der Startmulde den Zug zurück.</td></tr>
<tr><td>Eingabe oder Leertaste</td><td>Legt beim Tragen eine Bohne in die
nächste Mulde.</td></tr>
<tr><td>Umschalt+Eingabe</td><td>Legt alle übrigen Bohnen nacheinander ab;
der Zug endet wie gewohnt mit Schlagen und der Antwort des Computers.</td></tr>
<tr><td>Esc</td><td>Nimmt beim Tragen den ganzen Zug zurück, wie ein Klick
auf die Startmulde. Bricht eine laufende Analyse ab und hält einen laufenden
Beweis an.</td></tr>
<tr><td>Alt+1 bis Alt+6</td><td>Fragt bei eingeschalteten Hinweisen nach der
Bewertung dieser Mulde, ohne sie aufzunehmen, als zeigte die Maus darauf:
gelber Ring um die Zielmulde und Gesicht in der Hinweisanzeige.</td></tr>
<tr><td>H</td><td>Schaltet die Hinweise ein oder aus, wie ein Klick auf die
Hinweisanzeige.</td></tr>
<tr><td>F5</td><td>Computerzug, wie der Knopf <i>Computerzug</i> und
<i>Spiel – Computerzug</i>.</td></tr>
<tr><td>Strg+Z</td><td>Zug zurück.</td></tr>
<tr><td>Strg+Y oder Strg+Umschalt+Z</td><td>Zug vor.</td></tr>
<tr><td>F3 oder Strg+N</td><td>Neues Spiel.</td></tr>
<tr><td>Strg+Q</td><td>Beenden.</td></tr>
<tr><td>Strg+O, Strg+S</td><td>Partie öffnen, Partie speichern.</td></tr>
<tr><td>F6</td><td>Partie analysieren.</td></tr>
<tr><td>F7, Umschalt+F7</td><td>Aus Fehlern lernen, Lösung zeigen.</td></tr>
<tr><td>F8</td><td>Aufgaben.</td></tr>
<tr><td>F9</td><td>Stellung beweisen; noch einmal: anhalten.</td></tr>
<tr><td>Strg+C, Strg+V</td><td>Stellung kopieren, Stellung einfügen.</td></tr>
<tr><td>Strg++, Strg+-, Strg+0</td><td>Fenster größer, kleiner, zurück auf 100 %.</td></tr>
<tr><td>Strg+M</td><td>Meisterstufe ein oder aus.</td></tr>
<tr><td>F1</td><td>Diese Hilfe; Esc schließt sie wieder.</td></tr>
<tr><td>Pfeiltasten, Pos1, Ende</td><td>Auf dem Spielbrett: erkunden, ohne
etwas aufzunehmen. Pfeil nach unten und oben gehen in der Reihenfolge
Speicher ROT, Mulde 1 bis 12, Speicher BLAU ein Feld weiter oder zurück, Pfeil
nach links und rechts zum Nachbarn in derselben Reihe des Bildes, Pos1 und
Ende zum ersten und letzten Feld. Ein Rahmen zeigt das Feld, solange Sie die
Tastatur benutzen; ein Bildschirmleser liest es mit seinen Bohnen
vor.</td></tr>
<tr><td>Tab, Umschalt+Tab</td><td>Wechselt von Teil zu Teil: Spielbrett,
Spielstufe und, solange die Seitenleiste zu sehen ist, die Züge des
Partieverlaufs, der Verlauf und die Züge der Analyse. Nur wenn der
Schieberegler der Spielstufe gewählt ist, ändern die Pfeiltasten, Bild auf,
Bild ab, Pos1 und Ende die Spielstufe. Solange Sie Bohnen tragen, wirken die
Tasten des Spielbretts, wo immer der Fokus steht.</td></tr>
</table>
<p>Beim Tragen mit der Tastatur erscheinen die Bohnen in der Hand gleich
unter der Mulde, in die die nächste Bohne fällt, sodass deren Bohnen sichtbar
bleiben. Bei eingeschalteten Hinweisen wird
eine mit der Tastatur aufgenommene Mulde bewertet, als hätte die Maus auf
sie gezeigt. Nach dem Start liegt die Tastatur auf dem Spielbrett und nicht
auf dem Schieberegler, damit versehentliche Pfeiltasten die Spielstufe nicht
verstellen. Die Menüs nennen neben jedem Befehl seine Taste.</p>

<h2>Mit einem Bildschirmleser</h2>
<p>Grubix gibt Bildschirmlesern (unter Linux über AT-SPI, zum Beispiel Orca)
Auskunft. Das <b>Spielbrett</b> ist eine Liste von 14 Feldern: „Mulde 1“ bis
„Mulde 12“, „Speicher ROT“ und „Speicher BLAU“; jedes nennt als Beschreibung
seine Bohnen, etwa „6 Bohnen“ oder „1 Bohne“, und meldet jede Änderung. Die
Beschreibung des Spielbretts sagt nach jedem Zug, auch nach dem des
Computers, wer wie gezogen hat und wer am Zug ist, zum Beispiel „ROT zog
3(6)-9. BLAU ist am Zug.“, und was der Zug geschlagen hat, etwa „Gefangen
aus den Mulden 6 und 5: 6 Bohnen in Speicher ROT.“; am Ende der Partie nennt
sie den Spielstand. Sie sagt auch, wie viele Bohnen Sie beim Säen mit der
Tastatur in der Hand haben und welche Mulde die nächste ist („5 Bohnen in der
Hand, nächste Mulde 4.“), dass ein Zug zurückgenommen wurde, jeden Hinweis mit
Mulde und Gesicht („Mulde 4: strahlendes Gesicht, einer der besten Züge“) und
„Hinweise ein“ oder „Hinweise aus“ nach H. Mit den Pfeiltasten, Pos1 und Ende
erkunden Sie das Brett Feld für Feld. Die Knöpfe heißen wie ihre
Hinweisfenster, der Schieberegler „Spielstufe“, die Hinweisanzeige „Hinweis
ein/aus“, und ihre Beschreibung nennt das gezeigte Gesicht. Die Farbkreise
sagen, wer zuletzt gezogen hat (vor dem ersten Zug: „Noch hat niemand
gezogen“) und wer am Zug ist. Der Partieverlauf ist eine benannte Liste, deren
ausgewählte Zeile die gezeigte Stellung ist; er und die Hilfe melden sich als
Fenster.</p>

<h2>Die Meisterstufe</h2>
<p>Über den zehn Spielstufen steht die <b>Meisterstufe</b>
(<i>Optionen – Meisterstufe</i>, <b>Strg+M</b>). Solange sie eingeschaltet
ist, kommt jeder Zug des Computers – die Antwort auf Ihren Zug und
<i>Computerzug</i> – von einer eigenen, viel tieferen Suche: Der Meister
denkt etwa eine Sekunde je Zug, rechnet dabei so weit voraus, wie es die
Zeit erlaubt, und spielt auf das Ergebnis der ganzen Partie, also auf den
Unterschied der beiden Speicher am Ende. Liegen nur noch wenige Bohnen in
den Mulden (bis zu 17), kennt er aus seinen Endspieltabellen den genauen
Ausgang und spielt fehlerlos. Mit den größeren Endspieltabellen
(<i>grubix-endgame-24.tbl</i> im Programmordner oder in
<i>~/.local/share/grubix</i>) kennt er ihn auch bei 18, 20, 22 und 24 Bohnen. Hat er nur einen möglichen Zug, zieht er
sofort. Der Zug selbst wird wie jeder Computerzug mit Ringen, Pausen und
Klängen vorgeführt.</p>
<p>Während der Meister denkt, bleibt das Fenster bedienbar. Ein Druck auf
<i>Computerzug</i>, <i>Beenden</i>, das Schließen des Fensters oder das
Ausschalten der Meisterstufe beendet seine Suche sofort; er spielt dann den
besten Zug, den er bis dahin gefunden hat, und das Fenster bleibt – wie bei
jeder Suche – offen. Ein neues Spiel können Sie erst beginnen, wenn sein Zug
gespielt ist. Die Zughinweise rechnen weiter wie auf den Spielstufen.</p>
<p>Die Meisterstufe ist beim Start aus und wird, wie alle Einstellungen,
nicht gespeichert.</p>
<p><b>Die größeren Endspieltabellen.</b> Sie liegen dem Spiel nicht bei,
weil sie zu groß sind. <i>Optionen – Endspieltabellen erweitern…</i> berechnet
sie: zuerst bis 24 Bohnen, beim nächsten Mal bis 26 Bohnen, dann bis 28 und
bis 30 Bohnen, jedes Mal eine Datei, die alle Stellungen von 18 Bohnen bis
dorthin enthält. Eine Frage nennt vorher, was das kostet und was der Rechner
frei hat: den Platz auf der Festplatte (bis 24 Bohnen etwa 0,7 GB, bis 26
etwa 1,5 GB, bis 28 etwa 3,1 GB, bis 30 etwa 6,0 GB), den Arbeitsspeicher,
den die Berechnung zeitweise braucht (etwa 1,3, 2,6, 5,1 und 9,8 GB), und
wie lange sie ungefähr dauert – geschätzt nach der letzten Berechnung auf
diesem Rechner oder, solange es keine gab, nach einer Messung auf einem
Rechner mit zwei Prozessorkernen (bis 24 Bohnen etwa 6 Minuten, bis 30 Bohnen
etwa eine Stunde); dazu, wohin die Datei kommt
(<i>~/.local/share/grubix</i>). Die kleinere Datei bleibt erhalten; da die
neue ihre Stellungen mit enthält, können Sie sie danach löschen. Reichen
Festplatte oder Arbeitsspeicher nicht, sagt eine Meldung das und die
Berechnung beginnt nicht. <b>Nein</b> lässt alles, wie es ist. Während der
Berechnung spielen Sie
weiter; ein eigenes Fenster zeigt, welche Stellungen gerade an der Reihe sind,
wie viele fertig sind und wie lange es noch dauert. <b>Abbrechen</b> hält die
Berechnung an; was fertig ist, bleibt gespeichert, und der Befehl macht beim
nächsten Mal dort weiter. Auch das Schließen des Programms hält sie an. Am
Ende meldet das Programm, dass die Tabellen fertig sind; Meister, Analyse und
Aufgaben rechnen von da an mit ihnen, ohne Neustart. Reichen die Tabellen
schon bis 30 Bohnen, sagt es das nur; fehlen die mitgelieferten
Endspieltabellen oder lässt sich die Datei nicht schreiben, nennt eine Meldung
den Grund. Dasselbe leistet <b>grubix-engine tables --even 24 DATEI</b> (oder
26, 28, 30) auf der Kommandozeile.</p>

<h2>Die Größe des Fensters</h2>
<p>Unter <i>Optionen – Größe</i> wählen Sie, wie groß das Fenster erscheint:
100 %, 150 %, 200 % oder 300 %. Mit <b>Strg++</b> und <b>Strg+-</b> geht es
eine Größe weiter, mit <b>Strg+0</b> zurück auf 100 %. Alles wächst mit:
Brett, Bohnen, Zahlen, Werkzeugleiste, Statusleiste und der Griff der
Spielstufe, die Seitenleiste mit Partieverlauf und Analysefenster, und ebenso
die anderen Fenster des Programms: Einstellungen, Info, Hilfe und Meldungen. Die Hilfe bleibt dabei immer ganz auf dem
Bildschirm. Das Brett wird dabei
neu gezeichnet, nicht bloß vergrößert, und bleibt scharf; Klicks und Hinweise
treffen bei jeder Größe dieselben Mulden. Zeigt der Bildschirm ohnehin alles
vergrößert (etwa mit 200 %), kommt die gewählte Größe noch hinzu. Größen,
für die der Bildschirm zu klein ist, sind grau und lassen sich auch mit
<b>Strg++</b> nicht wählen; ein Fenster, das beim Wachsen über den Rand
ragen würde, rückt auf den Bildschirm. Die Wahl gilt, bis Sie das Programm beenden; beim nächsten Start ist das Fenster
wieder bei 100 %.</p>

<h2>Sprache</h2>
<p>Grubix spricht Deutsch oder Englisch: Menüs, Meldungen, Dialoge, die Namen,
die ein Bildschirmleser vorliest, Qts eigene Texte (etwa im Dateidialog und
die Tastennamen in den Menüs) und diese Hilfe, die es auch auf Englisch gibt.
Englisch spricht es, wenn unter Ihren Sprachen Englisch vor Deutsch steht (die
Umgebungsvariablen LANGUAGE, LC_ALL, LC_MESSAGES und LANG, in dieser
Reihenfolge), sonst Deutsch. Mit <b>grubix --lang de</b> oder <b>grubix --lang
en</b> gestartet, spricht es die genannte Sprache, gleich was die Umgebung
sagt. Gespeicherte Partien lassen sich in beiden Sprachen öffnen.</p>

<h2>Start von der Kommandozeile</h2>
<p><b>grubix DATEI</b> startet das Spiel mit einer gespeicherten Partie,
<b>grubix --lang de</b> oder <b>grubix --lang en</b> in der genannten
Sprache. Beginnt der Name der Datei mit einem Minuszeichen, steht <b>--</b>
davor: <b>grubix -- -partie.grubix</b>. <b>grubix --help</b> schreibt eine
kurze Übersicht der Aufrufe ins Terminal, <b>grubix --version</b> die
Version; beide öffnen kein Fenster und brauchen keinen Bildschirm. Eine
unbekannte Option meldet das Spiel ebenso im Terminal, mit der Übersicht,
und öffnet kein Fenster.</p>
"""),

    ("id_rules", "Spielregeln", """
<h2>Aufbau</h2>
<p>Gespielt wird mit 72 Bohnen: Zu Beginn liegen in jeder der zwölf Mulden
6 Bohnen, beide Speicher sind leer. ROT spielt mit der unteren Reihe (Mulden
1 bis 6), BLAU mit der oberen (Mulden 7 bis 12). ROT beginnt.</p>
"""
     + board_table() + """
<h2>Ein Zug</h2>
<ol>
<li>Die Partei am Zug nimmt <b>alle</b> Bohnen aus einer nicht leeren Mulde
ihrer eigenen Reihe.</li>
<li>Sie sät sie einzeln, Mulde für Mulde, in der Reihenfolge
<b>1, 2, …, 12, 1, …</b> – auf dem Brett also im
Uhrzeigersinn: unten in ROTs Reihe nach links, oben in BLAUs Reihe nach
rechts, und von Mulde 12 wieder hinunter zu Mulde 1.</li>
<li>In die <b>Speicher wird nie gesät</b>; sie füllen sich durch Schlagen
und am Spielende, wenn die übrigen Bohnen verteilt werden.</li>
<li>Die Startmulde wird <b>nicht übersprungen</b>: Mit 12 oder mehr Bohnen
erhält auch sie beim Herumgehen eine Bohne; mit genau 12 Bohnen fällt die
letzte Bohne in die Startmulde selbst.</li>
</ol>

<h2>Schlagen</h2>
<ul>
<li>Enthält die Mulde, in die die letzte Bohne gefallen ist, danach
<b>2, 4 oder 6</b> Bohnen, werden sie alle geschlagen und kommen in den
Speicher der ziehenden Partei.</li>
<li>Dann wird die <b>vorhergehende</b> Mulde geprüft (entgegen der
Säerichtung, vor Mulde 1 kommt Mulde 12): Enthält auch sie 2, 4 oder 6
Bohnen, wird sie ebenfalls geschlagen, und so fort.</li>
<li>Die Kette endet an der ersten Mulde mit 0 Bohnen, einer ungeraden Zahl
oder mehr als 6 Bohnen (also auch bei 8, 10 oder 12).</li>
<li>Die Kette fragt nicht, wem die Mulde gehört: Sie läuft über beide Reihen,
von Mulde 7 zurück in Mulde 6 und von Mulde 1 zurück in Mulde 12, und
schlägt auch Mulden der eigenen Reihe.</li>
<li>Hat die letzte Mulde eine andere Anzahl, wird nichts geschlagen.</li>
</ul>
<p><i>Beispiel:</i> ROT sät aus Mulde 6 zwei Bohnen; Mulde 7 hatte 3, Mulde 8
hatte 1 Bohne. Mulde 8 hat nun 2, Mulde 7 hat 4 Bohnen: ROT schlägt erst 2,
dann 4 Bohnen. Die Kette endet an der eben geleerten Mulde 6.</p>

<h2>Spielende</h2>
<ul>
<li>Hat die Partei, die am Zug ist, keine einzige Bohne mehr in ihrer Reihe,
kann sie nicht mehr ziehen: Sie ist <b>patt</b>, und das Spiel ist zu
Ende.</li>
<li>Alle Bohnen, die dann noch auf dem Brett liegen, gewinnt die
<b>andere</b> Partei; sie kommen Mulde für Mulde in deren Speicher.</li>
<li>Es <b>gewinnt</b>, wer mehr Bohnen im Speicher hat. Bei <b>36 : 36</b> endet
das Spiel unentschieden.</li>
</ul>
<p>Das Ergebnis erscheint als „Spielstand: ROT … - BLAU
…“ mit dem Sieger und dem Vorsprung. In diesen Meldungen heißen die
Bohnen „Steine“. Eine neue Partie beginnen Sie mit <b>F3</b>.</p>
<h2>Wiederholung</h2>
<p>Mit wenigen Bohnen kann ein Spiel im Kreis laufen. Steht nach einem Zug
dieselbe Stellung – dieselben Bohnen in denselben Mulden, dieselbe Partei am
Zug – zum <b>dritten Mal</b> auf dem Brett, meldet das Programm „Die Stellung
hat sich dreimal wiederholt.“ und fragt, ob die Partie enden soll.</p>
<ul>
<li>Mit <b>Ja</b> endet die Partie mit dem Stand der Speicher, wie er ist:
Die Bohnen auf dem Brett zählen für <b>niemanden</b>. Der Spielstand
erscheint wie bei jedem Spielende; in der beendeten Stellung lässt sich
nicht mehr ziehen.</li>
<li>Mit <b>Nein</b> geht die Partie weiter. Das Programm fragt erst wieder,
wenn eine Stellung noch einmal öfter vorkommt als die abgelehnte, im
Kreislauf also eine Runde später.</li>
<li>Gezählt wird die Partie, wie sie auf dem Brett steht: Gehen Sie mit
<b>Zug zurück</b> zurück und spielen anders weiter, zählen die verworfenen
Züge nicht mehr.</li>
</ul>
"""),

    ("id_strategy", "Strategien", """
<h2>Ungerade Mulden im Blick</h2>
<p>Geschlagen wird eine Mulde, wenn die letzte Bohne sie auf 2, 4 oder 6
bringt – also eine Mulde, die vorher <b>1, 3 oder 5</b> Bohnen enthielt.
Solche Mulden sind reif. Beim Gegner sind sie Ihre Ziele; in der eigenen
Reihe sind sie gefährdet. Mulden mit gerader Zahl oder mit mehr als 6 Bohnen
sind vor jedem Zug mit bis zu 12 Bohnen sicher. Halten Sie Ihre eigenen
Mulden nach Möglichkeit auf solchen Anzahlen und zählen Sie vor jedem Zug nach, wohin
die letzte Bohne fällt.</p>
<p>Anders bei einer großen Mulde: Ein Zug mit 13 bis 23 Bohnen geht einmal
ganz herum, und die Mulden nach der Startmulde bis einschließlich der
Zielmulde bekommen je <b>zwei</b> Bohnen. Dort sind umgekehrt die Mulden mit
0, 2 oder 4 Bohnen reif und die ungeraden sicher – behalten Sie also auch die
großen Mulden des Gegners im Blick.</p>

<h2>Ketten beachten</h2>
<p>Eine einzige Bohne kann viel bewegen: Liegen mehrere reife Mulden
nebeneinander, schlägt die Kette sie alle, auch über die Ecke zwischen den
Reihen hinweg. Vermeiden Sie lange Reihen von Mulden mit 1, 3 oder 5
Bohnen, wenn ein Zug des Gegners genau in der vordersten von ihnen (in
Säerichtung) enden kann: Die Kette läuft dann von dort zurück durch die
ganze Reihe. Suchen Sie umgekehrt Züge, deren letzte Bohne am Ende einer
solchen Reihe landet. Denken Sie auch daran, dass Ihr eigener Zug jede
Mulde um eine Bohne verändert, über die er sät – auch die Mulden des
Gegners, die er danach nutzen kann.</p>

<h2>Eine große Mulde sammeln</h2>
<p>Eine Mulde mit vielen Bohnen ist eine Reserve. Mit 13 bis 23 Bohnen
geht ein Zug einmal ganz um das Brett herum, gibt jeder Mulde eine oder zwei
Bohnen und endet so viele Mulden nach der Startmulde, wie er Bohnen über 12
hat – mit 13 Bohnen also gleich in der nächsten Mulde, oft noch in der
eigenen Reihe. Weil die Mulden bis dorthin je zwei Bohnen bekommen, kann das
eine überraschende Kette auslösen, auch durch Ihre eigene Reihe; deren
Bohnen kommen dann ebenfalls in Ihren Speicher. Vor allem aber behält, wer
einen Vorrat hat, im Endspiel Züge übrig.</p>

<h2>Das Endspiel</h2>
<p>Wer am Zug ist und keine Bohne mehr in seiner Reihe hat, verliert alle
übrigen Bohnen an den Gegner. Gegen Ende lohnt es sich daher, die Züge zu
zählen: Sorgen Sie dafür, dass dem Gegner die Bohnen zuerst ausgehen, und
geben Sie ihm keine Bohnen mehr in seine Reihe, wenn es sich vermeiden
lässt. Umgekehrt sollten Sie Ihre letzten Bohnen nicht zu früh aus der Hand
geben.</p>
<p>Mit wenigen Bohnen kann ein Spiel <b>endlos</b> weiterlaufen: Zwei
einzelne Bohnen etwa jagen einander rund um das Brett, keine holt die andere
ein, und nach zwölf Zügen steht wieder dieselbe Stellung auf dem Brett.
Beim dritten Mal bietet das Programm an, die Partie mit dem Stand der
Speicher zu beenden (siehe <a href="#id_rules">Spielregeln</a>). Wer die
Wahl hat, kann sie oft auch anders beenden: Er zieht so, dass der Gegner
danach keine Bohne mehr in seiner Reihe hat, und gewinnt damit die übrigen
Bohnen.</p>

<h2>Lernen mit Hinweisen, Zugfolge und Analyse</h2>
<ul>
<li>Schalten Sie die <b>Hinweise</b> ein und fahren Sie mit der Maus über Ihre
Mulden: Der gelbe Ring zeigt, wohin die letzte Bohne fällt, das Gesicht, wie
gut der Zug ist.</li>
<li>Gehen Sie mit <b>Zug zurück</b> zu einer früheren Stellung – gegen den
Computer zwei Schritte, damit Sie wieder selbst am Zug sind – und sehen Sie
sich dort mit den Hinweisen andere Züge an. Solange Sie nicht ziehen,
kehren Sie mit <b>Zug vor</b> zur Partie zurück; ein neuer Zug dagegen
verwirft die späteren, und die Partie geht von dort weiter.</li>
<li>Lassen Sie eine verlorene Partie mit <b>Spiel – Partie analysieren</b>
bewerten und suchen Sie im Partieverlauf die Züge mit <b>??</b>: Dort ging die
Partie verloren. Blättern Sie zu der Stellung davor und vergleichen Sie Ihren
Zug im <b>Analysefenster</b> mit dem besten.</li>
<li>Üben Sie Endspiele: Bauen Sie mit <b>Spiel – Stellung aufbauen...</b> eine
Stellung mit wenigen Bohnen auf, spielen Sie sie gegen den Computer und
prüfen Sie mit dem Analysefenster, ob Sie das erreichte Ergebnis auch
<b>exakt</b> geholt haben. Mit <b>Strg+C</b> und <b>Strg+V</b> tauschen Sie
solche Stellungen als Text aus.</li>
<li>Beginnen Sie auf einer niedrigen <b>Spielstufe</b> und steigern Sie sie,
sobald Sie regelmäßig gewinnen.</li>
</ul>

<h2>Gegen den Meister: Kreisläufe</h2>
<p>Liegen nur noch wenige Bohnen verstreut, können beide Parteien sie im
Kreis säen, ohne dass je wieder geschlagen wird. Der Meister rechnet so wie
die Regel der dreifachen Wiederholung: In einer Partie, die im Kreis läuft,
gehören die Bohnen, die auf dem Brett bleiben, niemandem – es zählt der
Stand der Speicher, wie er ist. Bringt ihm ein Zug, der die Partie beendet,
ebenso viel wie der Kreislauf, wählt er den Zug, der sie beendet.</p>
<ul>
<li><b>Liegen Sie in den Speichern vorn</b>, reicht es Ihnen, wenn nichts
mehr geschlagen wird: Halten Sie einen Kreislauf, in dem der Meister nichts
holen kann. Der Meister wird selbst versuchen, aus ihm auszubrechen, sobald
ihm das Bohnen bringt.</li>
<li><b>Liegt der Meister vorn</b>, lässt er sich auf einen Kreislauf ein,
wenn Sie ihm sonst Bohnen abnehmen könnten; dann müssen Sie Bohnen wagen, um
noch etwas zu holen. Er läuft aber nicht in einen Kreislauf, wenn er mehr
gewinnen kann.</li>
<li>Wiederholt sich eine Stellung zum dritten Mal, bietet das Programm an,
die Partie zu beenden: Gewonnen hat, wer mehr Bohnen im Speicher hat.</li>
</ul>
"""),
]


def document(topics=None, title=TITLE, help_word="Hilfe", back="Zurück zum Inhalt"):
    topics = TOPICS if topics is None else topics
    parts = [
        '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\n',
        "<html>\n<head>\n",
        '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n',
        '<meta charset="utf-8">\n',
        "<title>%s – %s</title>\n" % (title, help_word),
        "</head>\n",
        '<body style="font-family: sans-serif;">\n',
    ]
    for i, (anchor, heading, body) in enumerate(topics):
        if i:
            parts.append("<hr>\n")
        parts.append('<a name="%s"></a>\n<h1>%s</h1>\n' % (anchor, heading))
        parts.append(body.strip() + "\n")
        if anchor != "id_content":
            parts.append('<p><a href="#id_content">%s</a></p>\n' % back)
    parts.append("</body>\n</html>\n")
    return "".join(parts)


def check(html):
    anchors = re.findall(r'<a name="([^"]+)">', html)
    expected = ["id_content", "id_common", "id_interface", "id_rules", "id_strategy"]
    if anchors != expected:
        sys.exit("topic anchors out of order: %s" % anchors)
    for target in re.findall(r'href="([^"]*)"', html):
        if not target.startswith("#") or target[1:] not in anchors:
            sys.exit("link leaves the document or has no target: %s" % target)
    for bad in ("<script", "<img", "<link", "src=", "<style"):
        if bad in html.lower():
            sys.exit("not allowed in the help file: %s" % bad)


def english_document():
    table = board_table(help_en.STORE_RED, help_en.STORE_BLUE)
    return document(help_en.topics(table), help_en.TITLE, help_en.HELP, help_en.BACK_TO_CONTENTS)


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    for path, html in ((OUT, document()), (OUT_EN, english_document())):
        check(html)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(html)


if __name__ == "__main__":
    main()
