"""The English help: the same topics as the German help in make_help.py, in the same order
and with the same anchors. make_help.py writes it to assets/help/Grubix.en.hlp."""

TITLE = "Grubix - The Game"
HELP = "Help"
BACK_TO_CONTENTS = "Back to contents"
STORE_RED = "RED's store"
STORE_BLUE = "BLUE's store"


def topics(board_table):
    return [
        ("id_content", "Contents", """
<p>Welcome to <b>Grubix - The Game</b> by Plomwerk, the traditional bean game
Bohnenspiel for one player against the computer or for two players at one
mouse.</p>
<ul>
<li><a href="#id_common">General</a> – what it is about, the board, who plays</li>
<li><a href="#id_interface">Controls</a> – menu, tool bar, board, status bar
and game settings</li>
<li><a href="#id_rules">Rules</a> – sowing, capturing, the end of the game and
the score</li>
<li><a href="#id_strategy">Strategy</a> – advice for better moves</li>
</ul>
<p>You can reach this help at any time with <b>F1</b>, with the <i>Help</i>
button of the tool bar or from the <i>Help</i> menu.</p>
<p>This is the English help. Grubix speaks German or English: see
<i>Language</i> at the end of <a href="#id_interface">Controls</a>.</p>
"""),

        ("id_common", "General", """
<p>Bohnenspiel (the bean game) is an old game of the large family of pit or
mancala games, in which beans or stones are sown over a board of pits and
gathered in. Two sides move in turn; whoever has gathered the most beans in
their store at the end wins.</p>

<h2>The board</h2>
<p>The board lies over a landscape picture and has two rows of six pits each
and two stores. The pits are numbered 1 to 12; the number is written small
above the left of each pit.</p>
"""
         + board_table + """
<ul>
<li><b>RED</b> owns the lower row with pits 1 to 6 (from right to left) and
the store at the lower right with the red rim.</li>
<li><b>BLUE</b> owns the upper row with pits 7 to 12 (from left to right) and
the store at the upper right with the blue rim.</li>
</ul>
<p>At the start every pit holds 6 beans, 72 in all; the stores are empty.
The board shows small counts as beans arranged like the spots of a die, and
larger counts as a number (from 10 beans on; the limit can be changed in the
game settings).</p>

<h2>Who plays?</h2>
<p><b>RED moves first in every new game;</b> in a position you set up, the side
you chose there is to move. The program does not tie the colours
to players: a click always counts for the side that is to move. So you
can</p>
<ul>
<li>play against the computer: you move, and with <i>Auto answer</i> on the
computer at once answers with the move of the other colour;</li>
<li>play with two people at one mouse: switch <i>Auto answer</i> off in the
game settings;</li>
<li>let the computer move for the side to move at any time with the
<i>Computer Move</i> button – for yourself too, or, move by move, a whole game
against itself.</li>
</ul>
<p>How strongly the computer plays is set by the <i>level</i> from 1 to 10 in
the status bar. All settings last only until the program ends; every start
begins with the basic settings.</p>
"""),

        ("id_interface", "Controls", """
<h2>The menu</h2>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Command</th><th align="left">Key</th><th align="left">What it does</th></tr>
<tr><td>Game – New</td><td>F3, Ctrl+N</td><td>Asks “Start a new game?” and after
<i>Yes</i> begins a new game. While the starting position is shown, nothing
happens; after a position set up or pasted it asks even before the first
move.</td></tr>
<tr><td>Game – Open Game...</td><td>Ctrl+O</td><td>Brings back a saved game
(see below).</td></tr>
<tr><td>Game – Save Game...</td><td>Ctrl+S</td><td>Keeps the game in a file
(see below).</td></tr>
<tr><td>Game – Move Forward</td><td>Ctrl+Y, Ctrl+Shift+Z</td><td>Goes one move forward in the
game.</td></tr>
<tr><td>Game – Move Back</td><td>Ctrl+Z</td><td>Goes one move back in the game.
Against the computer it takes two steps to reach your own move (see <i>Going
back and forward</i>).</td></tr>
<tr><td>Game – Computer Move</td><td>F5</td><td>The computer thinks and moves
for the side to move, like the <i>Computer Move</i> button.</td></tr>
<tr><td>Game – Analyse Game</td><td>F6</td><td>Rates every position of the
game and shows in the move list the value, the best move and the mistakes of
every move (see <i>Studying games</i>).</td></tr>
<tr><td>Game – Prove Position</td><td>F9</td><td>Proves the exact value of the
position shown in the background; a second call, Esc or <b>Stop</b> stops the
proof (see <i>Studying games</i>).</td></tr>
<tr><td>Game – Learn from Mistakes</td><td>F7</td><td>After the analysis: shows
the position before each of your mistakes (? and ??) and lets you look for
the best move; calling it again ends it (see <i>Studying games</i>).</td></tr>
<tr><td>Game – Puzzles</td><td>F8</td><td>Sets the puzzles that come with
the game, one after another; calling it again ends them (see <i>Studying
games</i>).</td></tr>
<tr><td>Game – Show Answer</td><td>Shift+F7</td><td>While learning from
mistakes or solving a puzzle, shows the best move and goes on.</td></tr>
<tr><td>Game – Set Up Position...</td><td></td><td>Opens a dialog in which you
enter the beans of every pit, both stores and the side to move; <b>OK</b>
begins a new game there.</td></tr>
<tr><td>Game – Copy Position</td><td>Ctrl+C</td><td>Puts the position shown on
the clipboard as text.</td></tr>
<tr><td>Game – Paste Position</td><td>Ctrl+V</td><td>Begins a game with the
position from the clipboard.</td></tr>
<tr><td>Game – Quit</td><td>Ctrl+Q</td><td>Ends the program. When the board does
not show the starting position, it first asks “Quit Grubix?”. If the computer
is thinking, it finishes its search quickly and still plays its move; after
that the program can be ended.</td></tr>
<tr><td>Options – Game Settings</td><td></td><td>Opens the <i>Settings</i>
dialog (see below).</td></tr>
<tr><td>Options – Master Level</td><td>Ctrl+M</td><td>Switches the master
level on or off (see below).</td></tr>
<tr><td>Options – Move List</td><td></td><td>Shows or closes the list of moves
in the window's side, beside the board (see below).</td></tr>
<tr><td>Options – Analysis</td><td></td><td>Shows or closes the analysis
window with the values of all the moves in the position shown (see
<i>Studying games</i>).</td></tr>
<tr><td>Options – Extend Endgame Tables…</td><td></td><td>Calculates the
larger endgame tables up to 24 beans, the next time up to 26, 28 and 30
beans, while you go on playing (see <i>The master level</i>).</td></tr>
<tr><td>Options – Size – 100 %, 150 %, 200 %, 300 %</td><td>Ctrl+0 (100 %)</td>
<td>Shows the whole window at this size (see below).</td></tr>
<tr><td>Options – Size – Larger, Smaller</td><td>Ctrl++, Ctrl+-</td>
<td>One size up or down.</td></tr>
<tr><td>Help – Contents</td><td>F1</td><td>Shows this help with its table of
contents.</td></tr>
<tr><td>Help – General, Controls, Rules, Strategy</td><td></td>
<td>Show that chapter of this help.</td></tr>
<tr><td>Help – About</td><td></td><td>Shows the program's name and
maker.</td></tr>
</table>

<h2>The tool bar</h2>
<p>The buttons below the menu light up in colour when the mouse points at
them and name their task in a small tool tip. From left to right:</p>
<ul>
<li><b>New Game</b> (sheet of paper) – like <i>Game – New</i>.</li>
<li><b>Move Back</b> (arrow to the left) and <b>Move Forward</b> (arrow to the
right) – go through the moves of the game.</li>
<li><b>Computer Move</b> (computer) – the computer thinks and moves for the
side to move. Pressing it while the computer is still thinking sets the depth
for the rest of the search to 6 moves. On levels 7 to 10 the computer then
finishes sooner; on levels 1 to 5, however, it searches the rest deeper and
takes longer, and on level 6 nothing changes.</li>
<li><b>Help</b> (question mark) – opens this help.</li>
</ul>

<h2>Moving on the board</h2>
<p>You sow your beans as if by hand, bean by bean:</p>
<ol>
<li><b>Pick up:</b> click a pit of the side to move that is not empty. All
the beans of the pit go into your hand; the pit is now empty.</li>
<li>The beans in your hand <b>follow the mouse pointer</b> as a small picture
and show how many you are still carrying.</li>
<li><b>Drop:</b> click the <i>next</i> pit in the sowing direction (pit 1
follows pit 12). Each click drops exactly one bean. Clicks on other pits are
ignored.</li>
<li>With the last bean the move is complete: pits that can be captured get a
yellow ring and are emptied into your store, then the other side is to
move.</li>
<li><b>Take back:</b> a click on the start pit takes the whole move back; all
the beans are in their places again. Exception: when the start pit itself is
the next pit – with 12 or more beans you come round to it while sowing –, the
click drops a bean there instead of taking the move back. Once you are past
it, a click on it takes the move back again.</li>
</ol>
<p>Every mouse button counts as a click. While the computer is thinking or
showing a move, the board takes no clicks.</p>

<h2>The computer's move</h2>
<p>The computer shows its move slowly: the start pit gets a red ring, the
target pit (the pit of the last bean) a yellow one. Then each pit lights up
red for a moment before a bean falls into it. Captured pits get a yellow
ring and are emptied, and the store shows its new total. You set the pace
with the <i>move delay</i>.</p>

<h2>The status bar</h2>
<p>Below the board, from left to right:</p>
<ul>
<li><b>Level</b> with a slider from 1 to 10: how many moves ahead the
computer looks. Higher levels play more strongly but think longer. A change
counts from the next computer move on.</li>
<li>With the <b>master level</b> on, it reads “Level: Master” there, and the
slider disappears, because its levels do not count then; switch the master
level off and the slider is back with its level.</li>
<li><b>Colour circle and last move:</b> the first circle has the colour of
the side that moved last; beside it stands its move, for example
<b>3(6)-9</b>: sown from pit 3 with 6 beans, the last bean fell into
pit 9.</li>
<li><b>Colour circle with “?”:</b> the colour of the side that is to move
now.</li>
<li><b>Progress bar:</b> appears while the computer searches for its move,
in the colour of the side moving, and shows in per cent how far the search
has got.</li>
<li><b>Hint indicator</b> at the far right: a black <b>H</b> while hints are
off, otherwise a face. A click on it switches hints on or off.</li>
</ul>

<h2>Hints</h2>
<p>With hints on, simply point with the mouse at a playable pit of the side
to move: the pit where the last bean of this move would fall gets a yellow
ring, and after a short calculation the face rates the move:</p>
<ul>
<li>beaming face – one of the best moves;</li>
<li>angry face with its hair on end – the worst move, but only when all six
pits of the side to move hold beans;</li>
<li>neutral face – a move in between. When a pit of the side to move is
empty, the worst move shows this face too.</li>
</ul>
<p>Hints always look 6 moves ahead, whatever the level.</p>

<h2>Going back and forward</h2>
<p>Every position of the game is kept. With <i>Move Back</i> and <i>Move
Forward</i> you go through the game as you like (with a short signal when
sound is on). If you move in an earlier position, the game goes on from
there; the later moves are dropped.</p>
<p>Every step back gives the move to the other side. When you play against
the computer, a single step takes back only its answer, and its colour is to
move again: your next click then moves for it, and <i>Auto answer</i> plays
your colour. To take back your own move, therefore go <b>two moves
back</b>.</p>

<h2>Saving and opening games</h2>
<p>With <i>Game – Save Game...</i> (Ctrl+S) you keep the game in a file, with
<i>Game – Open Game...</i> (Ctrl+O) you bring it back; you choose the file in
the file dialog. Neither works while the computer is thinking or you hold
beans in your hand. When moves have been made that no file holds yet, opening
first asks “Discard the game in progress?”; right after saving or opening it
does not ask. All the moves of the game and the position shown are
saved; after opening you go back and forward as usual or play on. A double
click on a <b>.grubix</b> file in the file manager starts the game with that
game.</p>
<p>A saved game is a plain text file: the first line is <b>Grubix-Partie
1</b>, then come the start pits of the moves (1 to 12) from the starting
position on, separated by spaces or line breaks, and last <b>Stand</b> with
the number of the position shown (0 is the starting position). Empty lines
and lines beginning with <b>#</b> are comments; when saving, each move is
preceded by such a line with number, side and move, for example <b># Move 1,
RED: 3(6)-9</b>. The file is the same in both languages: only these comments
are written in the language of the program. If a file holds something that
does not make a game, such as a move from an empty pit, a message names the
line and the reason, and the game on the board stays as it was.</p>

<h2>The move list</h2>
<p><i>Options – Move List</i> shows in the window's side, beside the board, a
list of all the moves of the game with number, side and move, below the starting position
(“Set-up position” for a position set up or pasted); the row of the position on the
board is selected and highlighted in colour and bold. A click on a row goes to
that position, move by move as with <i>Move Back</i> and <i>Move Forward</i>.
With the keyboard (after a click into the list, or Tab) the Up and Down
arrows go one move back or forward, Home and End to the beginning and the end
of the game; Enter shows the row the selection is on, in case going there did
not work just then. Choosing the menu item a second time closes the list
again. The side holds the move list above and the analysis window below; while
it is shown the window is that much wider and, where the side needs it, taller,
the board staying at the top left as it is, and the window moves, as a whole,
inside the screen; the side never covers the board. A size at which board and
side do not fit on the screen is then disabled in the menu, and its tip says
why. With both closed the side disappears
and the window has its own size again.</p>

<h2>Studying games</h2>
<p><b>Analysing a game.</b> <i>Game – Analyse Game</i> (F6) rates every
position of the game with the program's strongest search and, where only a
few beans are left in the pits, with its endgame tables. The progress bar of
the status bar counts the positions done, for example <b>12/40</b>. Meanwhile
the window stays usable, but nobody moves: playing commands are refused as
during a computer move. <b>Esc</b> stops the analysis; <i>Game – New</i> stops
it and then asks about the new game. Without a move in the game, while the
computer is thinking or while you carry beans, nothing happens.</p>
<p>Afterwards the move list shows for every move its <b>value</b>, the <b>best
move</b> with its value and a <b>mark</b>: <b>?</b> for a mistake that gives
away at least 2 beans against the best move, <b>??</b> for a blunder that
turns a won or drawn game into a lost one. <b>??</b> is given only where
that is certain: both values are exact, or the search looked at least 12
moves ahead (moves of both sides counted); a shallower estimate of the same
turn counts as a mistake (<b>?</b>) at most. A value is the difference of the
two stores at the end of the game with best play on both sides, seen from the
side moving: +4 means it wins by 4 beans. Below the list stands for each side
how many moves, mistakes and blunders it made. Going back and forward keeps
the analysis; a new move drops it from the point where it changes the game. A
screen reader reads each row with its value and mark and announces the end of
the analysis, for example "Analysis done: RED 2 mistakes, BLUE 1 blunder".</p>
<p><b>Exact or estimated.</b> Every value is either <b>exact</b>, from the
endgame tables, at the end of the game or from a search that calculated every
line to its end, or <b>estimated</b> by a search that could see only some
moves deep. The move list, the analysis window and the graph say so in the
same words: "exact" or, for example, "estimated, 14 moves deep". In the move
list an estimated value has a <b>≈</b> in front; the tip over the value and
the screen reader give the words. Estimates of two positions in a row may
contradict each other; exact values never do.</p>
<p><b>Proving a position.</b> <i>Game – Prove Position</i> (<b>F9</b>) proves
the exact value of the position on the board: the prover calculates every
line to the end of the game or into the endgame tables and estimates nothing.
A window below the game shows what is proven so far, for example "Proven so
far: RED wins by 4 to 20 beans", with the positions searched and the time. At
the end it shows the result, for example "Proven: RED wins by 16 beans (final
score RED 44 - BLUE 28), best move pit 2". The lead is the one at the end of
the game, the beans already in the stores included. Positions with up to 17
beans in the pits (up to 24 with extended endgame tables) are in the tables
and proven at once; with 30 to 36 beans a proof takes seconds to minutes, and
the early positions of a game cannot be proven so far. While the proof runs,
moving is blocked as during the analysis; the other commands work. The
<b>Stop</b> button, <b>Esc</b>, a second F9, <i>Game – New</i> and
<i>Quit</i> stop it; the window then names what is proven until then, for
example "Stopped. Proven so far: RED does not lose: a draw or a lead of up to
8 beans". A screen reader reads the result aloud. In the graph a proven value
is a solid square instead of a point, whose tip names the proof; the analysis
window shows it with ✔ below the values.</p>
<p><b>The graph.</b> As soon as positions of the game are rated, the move list
shows the <b>graph</b> below its rows: the value of every position
from RED's side as a point, the points joined into a line, above the zero line
RED's half shaded red, below it BLUE's half shaded blue. An exact value is a
solid point, an estimated one a hollow point; a move marked <b>?</b> or
<b>??</b> carries its mark and a coloured ring, and an upright line shows the
position on the board. A click on a point goes to that position like a click
on the row of the move list; with the keyboard (after a click into the graph
or Tab) Left and Right go one move back or forward, Home and End to the start
and the end. The graph is shown and closed with the move list and follows the
size. A screen reader hears a summary, such as "RED led until move 12, RED lost
6 beans with move 13 (??), at the end BLUE 4 beans ahead (exact)", and the
text of the point shown.</p>
<p><b>The analysis window.</b> <i>Options – Analysis</i> shows in the window's
side, below the move list and beside the board, for the position on the board, the six moves of the side to move with
their values, the best first, the expected final score, the best line (the
start pits of the next moves) and whether the result is <b>exact</b> (endgame
tables, or calculated to the end) or estimated. It calculates afresh after
every move, every step back or forward and every position set up, in a thread
of its own, so that the game, the computer's move and its showing are not
touched. Closed, it does not calculate.</p>
<p><b>Setting up a position.</b> <i>Game – Set Up Position...</i> opens a
dialog with a field for every pit, laid out as on the board, the two stores
and the side to move; it begins with the position shown, and <b>Starting
Position</b> fills the fields with the position every game starts from. With
<b>Tab</b> you go from pit 1 to 12, then to the stores and the side to move.
<b>OK</b> checks the fields: when a number is missing or negative, or the
board does not hold exactly 72 beans, a message names the problem and the
dialog stays open. Otherwise a new game begins there; <i>Move Back</i> goes
back no further than this position. When the side to move cannot move, the
game ends at once as usual.</p>
<p><b>Copy and paste.</b> <b>Ctrl+C</b> puts the position shown on the
clipboard as text: <b>R</b> or <b>B</b> for the side to move, then the 14
slots from RED's store over pits 1 to 12 to BLUE's store, for example <b>R 0 6
6 6 6 6 6 6 6 6 6 6 6 0</b> for the starting position. <b>Ctrl+V</b> begins a
game with such a position from the clipboard, after the same checks; when
moves have been made, it first asks “Discard the game in progress?”. A text
that is no position is refused with a message. A screen reader hears “Position
pasted from the clipboard.” and whose turn it is.</p>
<p><b>Saving set-up positions.</b> A game that does not begin with the
starting position is saved with the first line <b>Grubix-Partie 2</b> and a
line <b>Start</b> with its first position, written the same way, before the
moves, for example <b>Start B 30 0 0 2 0 0 1 0 0 3 0 0 2 34</b>. Games from
the starting position stay <b>Grubix-Partie 1</b>, so that older versions of
the program still read them.</p>
<p><b>Learning from mistakes.</b> After the analysis, <i>Game – Learn from
Mistakes</i> (F7) takes you through the mistakes (<b>?</b> and <b>??</b>) of
one side: it shows the position before the mistake and asks for the best move.
These are your own mistakes: against the computer those of the side the
computer did not move for; when two people play (or it is not known, as in a
game opened from a file), those of the side to move in the position shown.
When that side made no mistake, the other side's mistakes are taken; the first
question says whose mistakes they are. You make your try like a move, with a
click on the pit or with the keys <b>1</b> to <b>6</b>; nothing is sown, the
move is only rated. If it is as good as the best move (by the search or the
endgame tables), it is praised and the best line is shown with the first moves
of both sides; otherwise a warning says “Try again” with the value your move
would have had, and whether it was at least better than the game's move. A
click on an empty pit or one of the other side's uses no try; a message says
why it does not count. After three tries or with <i>Game – Show Answer</i>
(<b>Shift+F7</b>) the answer is shown, then the next mistake follows; after the
last one a message says “All mistakes reviewed.”, and leaving with <b>Esc</b>
or F7 shows “Learning from mistakes ended.” <b>Esc</b>, F7 again, <i>New</i>,
opening a game, closing the window and every command that would play on or
show another position end the lesson. The game itself is not changed: the
moves, the stores and the position shown are as before. Without an analysis or
without a mistake a message says why nothing happens.</p>
<p><b>Puzzles.</b> <i>Game – Puzzles</i> (<b>F8</b>) sets the puzzles that
come with the game: positions with exactly one best move, which wins at least
two beans more than every other move. They come from easy to hard, starting
with the first one you have not solved yet. The board shows the position; the
question names the number, the difficulty, how many you have solved and the
side to move: “RED to move, find the best move”. Tries, praise, “Try again”
with the value of your move, the answer after three tries or with
<b>Shift+F7</b>, and the end with <b>Esc</b>, F8 again or another command work
as when learning from mistakes; afterwards the game is as before. The program
remembers a solved puzzle in the file <b>solved-puzzles.txt</b> in the folder
<b>grubix</b> under <b>$XDG_DATA_HOME</b> (else <b>~/.local/share</b>), and
stores nothing else. When the file is missing or damaged, the puzzles start
from the beginning; when it cannot be written, a message says so once and the
puzzles go on.</p>

<h2>The Settings dialog</h2>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Field</th><th align="left">Meaning</th><th align="left">Default</th></tr>
<tr><td>Auto answer</td><td>The computer answers each of your moves at once.
Switch it off to play with two people.</td><td>on</td></tr>
<tr><td>Hints</td><td>Hints when pointing at a pit (like a click on the hint
indicator).</td><td>off</td></tr>
<tr><td>Sound</td><td>Sounds when picking up and dropping, for the
computer's moves, for captures and when going back and forward.</td><td>on</td></tr>
<tr><td>Numbers from … beans.</td><td>From this count on a pit shows its beans
as a number instead of a picture of beans (1 to 22).</td><td>10</td></tr>
<tr><td>Move delay in 1/4 seconds</td><td>Length of each pause while moves are
shown (1 to 8).</td><td>2</td></tr>
</table>
<p><b>OK</b> takes the values and draws the board afresh; <b>Cancel</b>
leaves the game unchanged.</p>

<h2>Playing with the keyboard</h2>
<p>The whole game can be played without a mouse. The keys work while the main
window is active and no dialog is open. Each key does exactly the same as the
click or command it stands for: what cannot be done there at the moment –
for instance while the computer is thinking – cannot be done with the key
either.</p>
<table border="1" cellspacing="0" cellpadding="4">
<tr><th align="left">Key</th><th align="left">What it does</th></tr>
<tr><td>1 to 6</td><td>Picks up the pit with this number in the row of the
side to move, counted in the sowing direction: for RED pits 1 to 6, for BLUE
pits 7 to 12 (key 1 is then pit 7). Like a click on that pit; while you carry
beans it therefore drops a bean in the next pit or takes the move back at the
start pit.</td></tr>
<tr><td>Enter or Space</td><td>While carrying: drops one bean in the next
pit.</td></tr>
<tr><td>Shift+Enter</td><td>Drops all the remaining beans one after another;
the move ends as usual with captures and the computer's answer.</td></tr>
<tr><td>Esc</td><td>While carrying: takes the whole move back, like a click on
the start pit. Stops an analysis in progress and a proof in progress.</td></tr>
<tr><td>Alt+1 to Alt+6</td><td>With hints on, asks for the rating of that pit
without picking it up, as if the mouse pointed at it: a yellow ring round the
target pit and a face in the hint indicator.</td></tr>
<tr><td>H</td><td>Switches hints on or off, like a click on the hint
indicator.</td></tr>
<tr><td>F5</td><td>Computer move, like the <i>Computer Move</i> button and
<i>Game – Computer Move</i>.</td></tr>
<tr><td>Ctrl+Z</td><td>Move back.</td></tr>
<tr><td>Ctrl+Y or Ctrl+Shift+Z</td><td>Move forward.</td></tr>
<tr><td>F3 or Ctrl+N</td><td>New game.</td></tr>
<tr><td>Ctrl+Q</td><td>Quit.</td></tr>
<tr><td>Ctrl+O, Ctrl+S</td><td>Open game, save game.</td></tr>
<tr><td>F6</td><td>Analyse game.</td></tr>
<tr><td>F7, Shift+F7</td><td>Learn from mistakes, show answer.</td></tr>
<tr><td>F8</td><td>Puzzles.</td></tr>
<tr><td>F9</td><td>Prove position; again: stop.</td></tr>
<tr><td>Ctrl+C, Ctrl+V</td><td>Copy position, paste position.</td></tr>
<tr><td>Ctrl++, Ctrl+-, Ctrl+0</td><td>Window larger, smaller, back to 100 %.</td></tr>
<tr><td>Ctrl+M</td><td>Master level on or off.</td></tr>
<tr><td>F1</td><td>This help; Esc closes it again.</td></tr>
<tr><td>Arrow keys, Home, End</td><td>On the board: explore without picking
anything up. Down and Up go one slot forward or back in the order RED's store,
pits 1 to 12, BLUE's store, Left and Right to the neighbour in the same row of
the picture, Home and End to the first and the last slot. A frame shows the
slot while you use the keyboard; a screen reader reads it with its
beans.</td></tr>
<tr><td>Tab, Shift+Tab</td><td>Moves from part to part: the board, the level
and, while the side bar shows, the moves of the move list, the graph and the
moves of the analysis. Only when the level slider is chosen do the arrow keys,
Page Up, Page Down, Home and End change the level. While you carry beans, the
board's keys work wherever the focus is.</td></tr>
</table>
<p>While you carry beans with the keyboard, the beans in your hand appear just
below the pit where the next bean falls, so that its beans stay visible. With hints on, a pit picked up with the
keyboard is rated as if the mouse had pointed at it. After the start the
keyboard belongs to the board and not to the slider, so that stray arrow keys
do not change the level. The menus name the key beside each command.</p>

<h2>With a screen reader</h2>
<p>Grubix tells screen readers (on Linux through AT-SPI, for example Orca)
what is going on. The <b>board</b> is a list of 14 slots: “Pit 1” to
“Pit 12”, “RED's store” and “BLUE's store”; each names its beans as its
description, such as “6 beans” or “1 bean”, and reports every change. The
board's description says after each move, the computer's included, who moved
how and who is to move, for example “RED played 3(6)-9. BLUE to move.”, and
what the move captured, such as “Captured from pits 6 and 5: 6 beans into
RED's store.”; at the end of the game it gives the score. It also says how
many beans you hold while sowing with the keyboard and which pit is next (“5
beans in hand, next pit 4.”), that a move was taken back, every hint with its
pit and face (“Pit 4: beaming face, one of the best moves”) and “Hints on” or
“Hints off” after H. With the arrow keys, Home and End you explore the board
slot by slot. The buttons are named like their tool tips, the slider “Level”,
the hint indicator “Hints on/off”, and its description names the face shown.
The colour circles say who moved last (before the first move: “Nobody has
moved yet”) and who is to move. The move list is a named list whose selected
row is the position shown; it and the help report themselves as windows.</p>

<h2>The master level</h2>
<p>Above the ten levels stands the <b>master level</b> (<i>Options – Master
Level</i>, <b>Ctrl+M</b>). While it is on, every move of the computer – the
answer to your move and <i>Computer Move</i> – comes from a search of its
own that looks much deeper: the master thinks about one second a move, looks
as far ahead as the time allows and plays for the result of the whole game,
that is for the difference of the two stores at the end. When only a few
beans are left in the pits (up to 17), it knows the exact outcome from its
endgame tables and plays without a mistake. With the larger endgame tables
(<i>grubix-endgame-24.tbl</i> in the program's folder or in
<i>~/.local/share/grubix</i>) it also knows it with 18, 20, 22 and 24 beans. When it has only one possible
move, it moves at once. The move itself is shown like every computer move,
with rings, pauses and sounds.</p>
<p>While the master thinks, the window stays usable. Pressing <i>Computer
Move</i>, <i>Quit</i>, closing the window or switching the master level off
ends its search at once; it then plays the best move it has found so far,
and the window – as with every search – stays open. You can begin a new game
only once its move has been played. Hints keep calculating as on the
levels.</p>
<p>The master level is off at the start and, like all settings, is not
saved.</p>
<p><b>The larger endgame tables.</b> They do not come with the game, being
too large. <i>Options – Extend Endgame Tables…</i> calculates them: first up
to 24 beans, the next time up to 26 beans, then up to 28 and up to 30 beans,
each time one file holding every position from 18 beans up to there. A
question says first what it costs and what the computer has free: the room
on disk (up to 24 beans about 0.7 GB, up to 26 about 1.5 GB, up to 28 about
3.1 GB, up to 30 about 6.0 GB), the memory the calculation needs at times
(about 1.3, 2.6, 5.1 and 9.8 GB), and roughly how long it takes – estimated
from the last calculation on this computer or, while there was none, from a
measurement on a computer with two processor cores (up to 24 beans about 6
minutes, up to 30 beans about an hour); and where the file goes
(<i>~/.local/share/grubix</i>). The smaller file stays; as the new one holds
its positions too, you can delete it afterwards. When the disk or the memory
is too small, a message says so and the calculation does not start.
<b>No</b> leaves everything as it is. You go
on playing during the calculation; a window of its own shows which positions
are under way, how many are done and how long it will still take.
<b>Cancel</b> stops the calculation; what is finished stays saved, and the
command goes on from there the next time. Closing the program stops it too.
At the end the program says the tables are ready; the master, the analysis
and the puzzles use them from then on, without a restart. When the tables
already reach 30 beans, it only says so; when the endgame tables that come
with the game are missing or the file cannot be written, a message gives the
reason. <b>grubix-engine tables --even 24 FILE</b> (or 26, 28, 30) on the
command line does the same.</p>

<h2>The size of the window</h2>
<p>Under <i>Options – Size</i> you choose how large the window appears:
100 %, 150 %, 200 % or 300 %. <b>Ctrl++</b> and <b>Ctrl+-</b> go one size
further, <b>Ctrl+0</b> back to 100 %. Everything grows with it: board, beans,
numbers, tool bar, status bar and the handle of the level slider, and so do
the window's side with the move list and the analysis window, and the
program's other windows: settings, about, help and messages.
The help always stays wholly on the screen. The board is drawn afresh, not
just enlarged, and stays sharp; clicks and hints hit the same pits at every size.
When the screen already shows everything enlarged (say at 200 %), the chosen
size comes on top. Sizes for which the screen is too small are grey and cannot
be chosen with <b>Ctrl++</b> either; a window that would reach over the edge
as it grows moves onto the screen. The choice lasts until you end the program; at the next
start the window is back at 100 %.</p>

<h2>Language</h2>
<p>Grubix speaks German or English: the menus, messages, dialogs, the names a
screen reader hears, Qt's own texts (such as the file dialog and the key
names in the menus) and this help. It speaks English when English comes
before German among your languages (the environment variables LANGUAGE,
LC_ALL, LC_MESSAGES and LANG, in this order), and German otherwise. Started as
<b>grubix --lang en</b> or <b>grubix --lang de</b> it speaks the language
named, whatever the environment says. Saved games can be opened in either
language.</p>

<h2>Starting from the command line</h2>
<p><b>grubix FILE</b> starts the game with a saved game, <b>grubix --lang
de</b> or <b>grubix --lang en</b> in the language named. If the file's name
starts with a minus sign, put <b>--</b> before it: <b>grubix --
-partie.grubix</b>. <b>grubix --help</b> writes a short overview of the
ways to start it to the terminal, <b>grubix --version</b> the version;
neither opens a window or needs a screen. An unknown option is reported on
the terminal in the same way, with the overview, and no window opens.</p>
"""),

        ("id_rules", "Rules", """
<h2>Setting up</h2>
<p>The game is played with 72 beans: at the start each of the twelve pits
holds 6 beans, both stores are empty. RED plays with the lower row (pits 1 to
6), BLUE with the upper row (pits 7 to 12). RED begins.</p>
"""
         + board_table + """
<h2>A move</h2>
<ol>
<li>The side to move takes <b>all</b> the beans from a pit of its own row
that is not empty.</li>
<li>It sows them one at a time, pit by pit, in the order <b>1, 2, …, 12,
1, …</b> – on the board that is clockwise: to the left in RED's row at the
bottom, to the right in BLUE's row at the top, and from pit 12 down again to
pit 1.</li>
<li><b>Nothing is ever sown into the stores</b>; they fill by capturing and at
the end of the game, when the remaining beans are shared out.</li>
<li>The start pit is <b>not skipped</b>: with 12 or more beans it also gets a
bean on the way round; with exactly 12 beans the last bean falls into the
start pit itself.</li>
</ol>

<h2>Capturing</h2>
<ul>
<li>When the pit that the last bean fell into then holds <b>2, 4 or 6</b>
beans, they are all captured and go into the store of the side moving.</li>
<li>Then the <b>preceding</b> pit is checked (against the sowing direction;
pit 12 comes before pit 1): when it too holds 2, 4 or 6 beans, it is
captured as well, and so on.</li>
<li>The chain ends at the first pit with 0 beans, an odd number or more than
6 beans (so also at 8, 10 or 12).</li>
<li>The chain does not ask whose pit it is: it runs over both rows, from pit 7
back into pit 6 and from pit 1 back into pit 12, and captures pits of the
mover's own row too.</li>
<li>When the last pit has any other count, nothing is captured.</li>
</ul>
<p><i>Example:</i> RED sows two beans from pit 6; pit 7 had 3 beans, pit 8 had
1. Pit 8 now has 2, pit 7 has 4 beans: RED captures first 2, then 4 beans.
The chain ends at pit 6, which has just been emptied.</p>

<h2>End of the game</h2>
<ul>
<li>When the side to move has not a single bean left in its row, it cannot
move: it is <b>stalemated</b>, and the game is over.</li>
<li>All the beans still on the board then go to the <b>other</b> side; they go
pit by pit into its store.</li>
<li>Whoever has more beans in their store <b>wins</b>. At <b>36 : 36</b> the
game is a draw.</li>
</ul>
<p>The result appears as “Score: RED … - BLUE …” with the winner and the
margin. You begin a new game with <b>F3</b>.</p>
<h2>Repetition</h2>
<p>With few beans a game can go round in circles. When after a move the same
position – the same beans in the same pits, the same side to move – is on the
board for the <b>third time</b>, the program says “The position has occurred
three times.” and asks whether the game should end.</p>
<ul>
<li>With <b>Yes</b> the game ends with the stores as they stand: the beans on
the board count for <b>nobody</b>. The score appears as at every end of a
game; no move can be made in the ended position.</li>
<li>With <b>No</b> the game goes on. The program asks again only when a
position occurs once more often than the one refused, in a cycle one round
later.</li>
<li>The game is counted as it stands on the board: when you go back with
<b>Move Back</b> and play on differently, the discarded moves no longer
count.</li>
</ul>
"""),

        ("id_strategy", "Strategy", """
<h2>Watch the odd pits</h2>
<p>A pit is captured when the last bean brings it to 2, 4 or 6 – that is, a
pit that held <b>1, 3 or 5</b> beans before. Such pits are ripe. On your
opponent's side they are your targets; in your own row they are in danger.
Pits with an even number or with more than 6 beans are safe from any move of
up to 12 beans. Keep your own pits at such counts where you can, and count
before every move where the last bean will fall.</p>
<p>A large pit is different: a move with 13 to 23 beans goes once all the way
round, and the pits after the start pit up to and including the target pit
each get <b>two</b> beans. There, the other way round, pits with 0, 2 or 4
beans are ripe and the odd ones safe – so keep an eye on your opponent's
large pits too.</p>

<h2>Mind the chains</h2>
<p>A single bean can move a lot: when several ripe pits lie side by side, the
chain captures them all, even round the corner between the rows. Avoid long
runs of pits with 1, 3 or 5 beans when a move of your opponent can end exactly
in the foremost of them (in the sowing direction): the chain then runs back
from there through the whole run. Look, the other way round, for moves whose
last bean lands at the end of such a run. Remember too that your own move
changes every pit it sows over by one bean – your opponent's pits as well,
which your opponent can then use.</p>

<h2>Gather a large pit</h2>
<p>A pit with many beans is a reserve. With 13 to 23 beans a move goes once
all the way round the board, gives each pit one or two beans and ends as many
pits after the start pit as it has beans over 12 – with 13 beans, therefore,
in the very next pit, often still in your own row. Because the pits up to
there each get two beans, this can set off a surprising chain, even through
your own row; those beans then go into your store too. Above all, whoever has
a reserve still has moves left in the endgame.</p>

<h2>The endgame</h2>
<p>A side that is to move and has no bean left in its row loses all the
remaining beans to its opponent. Towards the end it is therefore worth
counting moves: make sure your opponent runs out of beans first, and give
your opponent no more beans in their row if you can avoid it. The other way
round, do not give away your last beans too early.</p>
<p>With few beans a game can go on <b>for ever</b>: two single beans, say,
chase each other round the board, neither catches the other, and after
twelve moves the same position is on the board again. The third time, the
program offers to end the game with the stores as they stand (see
<a href="#id_rules">Rules</a>). Whoever has the choice can often end it
another way: move so that your opponent has no bean left in their row
afterwards, and you win the remaining beans.</p>

<h2>Learning with hints, going back and analysis</h2>
<ul>
<li>Switch <b>hints</b> on and move the mouse over your pits: the yellow ring
shows where the last bean falls, the face how good the move is.</li>
<li>Go back with <b>Move Back</b> to an earlier position – two steps against
the computer, so that you are to move yourself again – and look at other
moves there with the hints. As long as you do not move, <b>Move Forward</b>
takes you back to the game; a new move, however, drops the later ones, and
the game goes on from there.</li>
<li>Have a lost game rated with <b>Game – Analyse Game</b> and look in the
move list for the moves marked <b>??</b>: that is where the game was lost. Go
to the position before and compare your move with the best one in the
<b>analysis window</b>.</li>
<li>Practise endgames: set up a position with few beans with <b>Game – Set Up
Position...</b>, play it against the computer and check with the analysis
window whether you got the result you reached <b>exactly</b>. With
<b>Ctrl+C</b> and <b>Ctrl+V</b> you exchange such positions as text.</li>
<li>Begin on a low <b>level</b> and raise it as soon as you win regularly.</li>
</ul>

<h2>Against the master: cycles</h2>
<p>When only a few scattered beans are left, both sides can sow them round in
circles without another capture. The master counts as the rule of the
threefold repetition does: in a game that goes round in circles, the beans
left on the board belong to nobody – the stores count as they stand. When a
move that ends the game brings it as much as the cycle, it takes the move
that ends the game.</p>
<ul>
<li><b>When you lead in the stores</b>, it is enough for you that nothing more
is captured: keep to a cycle in which the master cannot win anything. The
master will itself try to break out of it as soon as that brings it
beans.</li>
<li><b>When the master leads</b>, it goes into a cycle if you could otherwise
take beans from it; then you have to risk beans to win anything more. But it
does not run into a cycle when it can win more.</li>
<li>When a position occurs for the third time, the program offers to end the
game: whoever has more beans in their store has won.</li>
</ul>
"""),
    ]
