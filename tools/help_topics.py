"""The help topics that are not about one bet: windows, tools and rules, keyed by their topic numbers."""

from help_bets import link

CONTENTS = 1000  # the contents page: a number the program itself never opens
TABLE = 1001
FIGURES = 1002
INDEX = 1003


def topic(number, title, *sections):
    """sections: (heading, [paragraphs]) pairs; a heading of None adds paragraphs without one."""
    return number, title, list(sections)


TOPICS = [
    topic(0, "Ravelstone help",
          (None, ["This notice has no help topic of its own. Start from the "
                  f"{link(CONTENTS, 'contents')}, or from {link(TABLE, 'playing at the table')}."])),
    topic(89, "The Buy tool",
          (None, ["The BUY button beside the rack is a tool, not a chip. Pick it, then click a Place bet to "
                  f"turn it into a buy bet on the same number ({link(225, 'buying a bet')}). Pick a chip again "
                  "to go back to betting. Holding Shift while you click takes the bet down instead."])),
    topic(90, "The OFF tool",
          (None, ["Pick the OFF button beside the rack, then click a bet to call it OFF: it stays on the table "
                  "but is not settled on the following rolls until you call it ON again or it is taken down. "
                  f"See {link(508, 'calling bets ON and OFF')}."])),
    topic(91, "The ON tool",
          (None, ["Pick the ON button beside the rack, then click a bet to call it ON: it works on every roll, "
                  "the come-out roll included, until you call it OFF or it is taken down. See "
                  f"{link(508, 'calling bets ON and OFF')}."])),
    topic(95, "The puck",
          (None, ["The puck shows the point. It lies OFF at the top left of the layout while the next roll is "
                  "a come-out roll, and ON over the number box of the point once a point is set. It moves by "
                  "itself: when the point is made or a 7 rolls it goes back to OFF."])),
    topic(96, "The chip rack",
          (None, ["The rack at the left edge of the table holds the five chips: 1, 5, 25, 100 and 500 dollars. "
                  "Click a chip to pick it; the chip you bet with is shown in the square below the rack, and "
                  "every left click on a bet adds one of it.",
                  f"Above the rack stand the four {link(330, 'chip stacks')} shown on the table. Clicking the "
                  "number of a stack picks that stack's value as your chip, so one click bets the whole "
                  f"amount. The {link(89, 'BUY')}, {link(90, 'OFF')} and {link(91, 'ON')} tools beside the "
                  "rack are picked the same way."])),
    topic(105, "Game files",
          (None, ["A game file (.crp) keeps everything about a game: the bets on the table, the bankroll, "
                  "the settings of the table, the statistics and the bankroll history, and which auto-bet "
                  "file and dice roll file were in use. The game is saved to \u201cdefault.crp\u201d when you "
                  "leave and read again when you start, so you always carry on where you stopped."]),
          ("Opening a game", ["A file that is not a Ravelstone game file, or that is damaged, is refused "
                              "and nothing of the current game changes.",
                              "If the auto-bet file or the dice roll file that the game used has gone, or has "
                              "changed since the game was saved, you are told so; a missing file is simply "
                              "left out."]),
          ("Saving", ["A save writes a new file beside the old one and only then replaces it, so a full disk "
                      "or a crash never leaves you without your last good game."])),
    topic(110, "Hot-keys",
          (None, ["A hot-key runs an auto-bet program once, right now, when you press Ctrl and a digit or a "
                  "letter on the table. Your own auto-bet program stays as it was.",
                  "The Hot-Keys window lists the keys with their auto-bet files and a description. Add a key "
                  "by giving the key, the file and a description and then clicking where it goes in the list. "
                  "The list is kept in \u201cHotKeys.dta\u201d.",
                  "If the file of a key has been moved or deleted, pressing the key tells you so and runs "
                  "nothing."])),
    topic(130, "Configuration, limits and bankroll",
          (None, ["The configuration window holds the rules of your table. Most settings take effect as you "
                  "change them; the limits, chip values and message switches when you close the window."]),
          ("Bets", ["Table minimum ({{setting:TableMinimum}} now) and maximum ({{setting:TableMaximum}}); the odds "
                    "multiples ({{setting:OddsMultiple4and10}} on 4 and 10, {{setting:OddsMultiple5and9}} on 5 and "
                    "9, {{setting:OddsMultiple6and8}} on 6 and 8) and how odds are rounded; the field rule; the "
                    "number barred for the don't bets ({{setting:BarNumber}}); the buy vig "
                    "({{setting:BuyVigRate}}, charged {{setting:BuyVigUpFront}}) and lay vig "
                    "({{setting:LayVigRate}}, charged {{setting:LayVigUpFront}}) with their rounding; and "
                    f"whether {link(510, 'put bets')} are allowed (they are {{{{setting:AllowPutBets}}}})."]),
          ("Bankroll and the ATM", ["Your bankroll counts all your money, the chips on the table included. "
                                    "Unless negative bankrolls are allowed, your bets may not add up to more than "
                                    "your bankroll, and the table tells you how much is left.",
                                    "The ATM moves money between the bank and your bankroll: a withdrawal adds to "
                                    "the bankroll, a deposit takes money back. Your result is measured against "
                                    "what you took out. The bankroll can never grow past $9,999,999; at that "
                                    "point start a new game."]),
          ("Other pages", ["Chips and dice pick the artwork; Sound picks the chip, dice, win and stickman "
                           "sounds; Comps sets how the comps estimate is worked out; Misc. picks the random "
                           "generator, the seed, where the dice come to rest and which notices you want to "
                           "see."])),
    topic(205, "The dice",
          (None, ["Click the right mouse button anywhere on the table (or use the Roll command) to roll. The "
                  "dice tumble across the table and come to rest where the configuration says: on their home "
                  "spots at the right of the table, or where they landed.",
                  "Every combination can also be set by hand from the set-dice menu: the roll is then settled "
                  "as if the dice had landed that way, which is handy for learning how a bet is paid.",
                  f"See {link(FIGURES, 'how the figures are worked out')} for the chances of each total."])),
    topic(210, "Dice roll files and the recorder",
          (None, ["A dice roll file (.rol) holds rolls, one after the other. With the recorder on Record, "
                  "every roll of the game is added to the open file; on Playback the game takes its dice from "
                  "the file instead of the random generator, so the same rolls can be played with another "
                  "strategy.",
                  "While the recorder runs, its indicator shows on the table; click it (or press Esc) to stop "
                  "and rewind. At the end of the file playback stops and offers to rewind.",
                  "The dice roll file window shows the rolls, lets you type or pick new ones, copy, cut and "
                  "paste blocks of rolls, and print the list. A roll that is out of limits stops playback so "
                  "that you can check the file."])),
    topic(215, "Auto-Play options",
          (None, ["Auto-Play rolls for you, one roll after another, with a delay of your choice, until the roll "
                  "count runs out, one of the chosen stop events happens, or you click again.",
                  "Auto-Take Full Odds and Auto-Lay Full Odds back every line and come bet with the most odds "
                  "the table allows as soon as its point is set. When you switch one on you are asked whether "
                  "bets already on the table should get full odds too.",
                  f"Winnings can be handled for you: take the bet and winnings, same bet, {link(500, 'press')} "
                  "one unit, press double, or parlay. Automatic adjustment rounds every bet to an amount that "
                  "pays whole dollars, up or down as the biases say.",
                  "The working defaults list says which bets work on the come-out roll."])),
    topic(225, "Buying a bet",
          (None, ["A buy bet is a place bet paid at true odds (2 to 1 on 4 and 10, 3 to 2 on 5 and 9, 6 to 5 on "
                  "6 and 8) for a vig of {{setting:BuyVigRate}} of the bet, {{setting:BuyVigRounding}} and at "
                  "least $1. The vig is charged {{setting:BuyVigUpFront}}.",
                  f"To buy, make the {link(31, 'place bet')} first, then pick the {link(89, 'Buy tool')} and "
                  "click the bet. The table tells you what the vig is and how it changes when you change the "
                  "bet.",
                  "Compare the edges at this table: Place 4 {{edge:31}} and Buy 4 {{edge:37}}; Place 5 "
                  "{{edge:32}} and Buy 5 {{edge:38}}; Place 6 {{edge:33}} and Buy 6 {{edge:39}}."])),
    topic(250, "Contract bets",
          (None, ["Once a point is set, the Pass Line bet is a contract: you may not take it down or make it "
                  "smaller, because the come-out roll, where the line bet has its best chances, is behind it. "
                  "The same holds for a come bet that has moved to its number. You may take back only money "
                  f"you added above the bet as it stood, and you may add only when {link(510, 'put bets')} are "
                  "allowed.",
                  f"Odds behind these bets are yours to change at any time ({link(44, 'Pass Line Odds')})."])),
    topic(275, "The stickman and the hop panel",
          (None, ["Click the stickman to hear the call to place your bets. The strip under the proposition "
                  "area switches the proposition area between the standard bets (hardways, Two .. Craps, "
                  f"Horn) and the hop panel ({link(64, 'Whirl')}, {link(65, 'Over 7')}, "
                  f"{link(66, 'Under 7')} and the 17 hop bets such as {link(67, 'Hop 1-3')})."])),
    topic(305, "Summary",
          (None, ["The summary window sums up the game so far: the rolls played and the simulated hours they "
                  "stand for at your rolls per hour, your bankroll's high, low, current and average values, "
                  "the number and the dollar amount of bets decided, won and lost with the net win or loss as "
                  "a share of what was decided, the hands (rolls and passes of the current hand, the longest "
                  "and the averages, come-out rolls, points made and missed) and the comp value your play has "
                  "earned.",
                  "It is worked out afresh each time the window comes to the front. Type another rolls per hour "
                  "and press Enter to see the hours and the comps change; it is the same figure the bet results "
                  "and bankroll windows use. The window can be printed. See "
                  f"{link(FIGURES, 'how the figures are worked out')}."])),
    topic(310, "Bankroll history and graph",
          (None, ["The bankroll window draws your bankroll after every roll, in pages of 525 rolls, with a "
                  "moving average. Scale and scroll it, change the fill and the grid, and use the two cursors "
                  "to measure between two rolls. Graphs can be printed, several to a page, or printed by "
                  "themselves as each page fills.",
                  f"The Hyper-Drive button starts {link(540, 'Hyper-Drive')} from here.",
                  "When a new game asks for your beginning bankroll, type the amount you start with; a leading "
                  "minus is allowed."])),
    topic(315, "Roll table",
          (None, ["The roll table shows each dice total from 2 to 12 with two bars: how often it should come "
                  "(its share of the 36 ways two dice can fall) and how often it has come in this game. Beside "
                  "the bars are the times each total was rolled and the rolls since it last appeared; sevens "
                  "are in red. The scale grows with the largest share, never below 20 percent.",
                  "The table shows the game as it stood when the window opened, and can be printed."])),
    topic(320, "Roll frequency",
          (None, ["The roll frequency window shows how often one outcome (a total, a hardway or a group of "
                  "numbers) has come in this game against how often it should come, how many rolls have "
                  "passed since it last came, the average gap between appearances, and the whole table of "
                  f"gaps. It can be printed. See {link(FIGURES, 'how the figures are worked out')}."])),
    topic(322, "Bet results",
          (None, ["The bet results window adds up the results of the bets you select in its list (Select All "
                  "takes every bet): the number and the dollar amount decided, won and lost, the largest and "
                  "smallest, the average, the latest and this roll's, and the amounts per simulated hour, with "
                  "the net and its share of what was decided.",
                  "Choose between the wagers you actually made and the phantom $1 wagers the program keeps on "
                  "every bet all game long: the phantom figures show how a bet would have done had it always "
                  "been on the table. The window remembers your selection for the next time, and prints the "
                  f"selected bets' results. See {link(FIGURES, 'how the figures are worked out')}."])),
    topic(325, "Bet trend",
          (None, ["The bet trend window lists every bet of the layout with its recent streak: how many times in "
                  "a row it has won (a positive number) or lost (a negative number, in red) among the bets you "
                  "actually made. A bet without a streak shows no number. The list can be printed."])),
    topic(330, "Chip stacks",
          (None, ["Chip stacks are 100 numbered places beside the table where you can put money aside or keep "
                  "counts for your auto-bet programs. Four of them are shown in the column at the left of the "
                  "table: click one with a chip to add to it, or pick it in the rack column to bet its value "
                  "like a chip. Stacks may hold negative values and never count as bets.",
                  "The chip-stack window lists all 100 with their names, as a list or a grid, lets you choose "
                  "the four shown on the table (each a different number) and prints them."])),
    topic(335, "Flags",
          (None, ["Flags are the true-or-false switches your auto-bet programs set and test. The flags window "
                  "lists them with their values; select some and set them True, False, or toggle them "
                  f"(a double-click toggles too). See {link(558, 'auto-bet flags')}."])),
    topic(500, "Pressing and parlaying",
          (None, ["When a bet wins you choose what happens, or let Auto-Play choose for you: take the bet and "
                  "the winnings down, leave the same bet up and take the winnings, press it by one unit (the "
                  "smallest amount that keeps it paying whole dollars), press it double, or parlay it (let the "
                  "winnings ride).",
                  "The table tells you how much the bet went up or down. A bet that must come down, such as a "
                  "come bet that won, can only be taken."])),
    topic(508, "Calling bets ON and OFF",
          (None, [f"Pick the {link(91, 'ON')} or {link(90, 'OFF')} tool and click a bet. A bet called OFF is "
                  "left alone on every roll until you call it ON again; a bet called ON works even on the "
                  "come-out roll, when place, buy and odds bets are normally off. Taking a bet down forgets "
                  "the call.",
                  "Line bets and come and don't come bets on their numbers cannot be called ON or OFF, and "
                  "neither can chip stacks. All ON and All OFF act on every other bet on the table."])),
    topic(510, "Put bets",
          (None, ["A put bet is a line or come bet made, or raised, after its point is set. Put bets are "
                  "{{setting:AllowPutBets}} at this table; you can allow them in the configuration window.",
                  f"Think twice: a put bet on the 4 has an edge of {{{{edge:19}}}} on its own (see "
                  f"{link(19, 'Come 4')}), while {link(31, 'placing the 4')} costs {{{{edge:31}}}}. With big odds "
                  "behind it a put bet can still make sense."])),
    topic(540, "Hyper-Drive",
          (None, ["Hyper-Drive plays roll after roll as fast as the machine goes, with nothing drawn, played "
                  "or asked, while your auto-bet program places the bets. Start it with the Hyper-Drive button "
                  "of the bankroll window or from the game scheduler; press the button again, or answer Yes "
                  "when you use any command of the table, to stop it.",
                  "It also stops at the roll count of Auto-Play, at the end of a dice roll file, at the limits "
                  "of the bank, or when your program asks it to; the reason is shown when it stops.",
                  "A program with Yes/No questions or \u201cGet Input\u201d lines cannot run in Hyper-Drive, "
                  "because nobody would be there to answer."])),
    topic(550, "Auto-bet messages and questions",
          (None, ["\u201cShow message\u201d lines show a notice while auto-betting (when that kind of notice is "
                  "switched on); \u201cYes/No question\u201d lines ask you, and your answer can be tested by the "
                  "lines that follow; \u201cGet input and bet it on\u201d asks for an amount and bets it. Lines "
                  "of one kind that follow each other make one message. Any of them stops Hyper-Drive."])),
    topic(554, "Auto-bet labels and lines",
          (None, ["Labels name places in your auto-bet program so that \u201cGo to\u201d lines can jump to "
                  "them. A label needs a name, and each name may be used once.",
                  f"When the {link(556, 'check')} finds a line that is not complete, it shows the line and what "
                  "is missing."])),
    topic(556, "Checking auto-bets",
          (None, ["Check looks through your auto-bet program before it runs: every condition closed, every "
                  "jump to a label that exists, every amount and range filled in. The first problem is shown "
                  "with its line; fix it and check again. When all is well you are told your bets are "
                  "acceptable for auto-betting."])),
    topic(558, "Auto-bet flags",
          (None, [f"Flags are named switches, true or false, that your lines can set and test; the "
                  f"{link(335, 'flags window')} shows them. A flag needs a name. A flag set on one roll can "
                  "be told apart from one set earlier, so a program can react once to an event."])),
    topic(600, "Auto-bet files",
          (None, ["Auto-bet programs are saved in .bet files. Files from an older version can be converted: "
                  "the old file is kept with a .bak extension. A file that is damaged or not an auto-bet file "
                  "is refused, and one made by a newer version asks for that version.",
                  "Before New or Open you are asked whether to save a program you changed. The program in use "
                  "is also kept in \u201cactive.tmp\u201d, and the game file remembers which file it came "
                  "from."])),
    topic(620, "Finding auto-bet lines",
          (None, ["Find looks for a text in the lines of your program, whatever the case of the letters; the "
                  "line found is shown at the top of the list. Find Next and Find Previous go on from there, "
                  "round the list once."])),
    topic(630, "The steps window",
          (None, ["With Show Steps ticked, the steps window shows each auto-bet line as it is evaluated and "
                  "what it did. Next goes on with the next line, Stop switches automatic betting off, and the "
                  f"other buttons open the statistics, the {link(310, 'bankroll graph')} and the "
                  f"{link(335, 'flags')} before you go on."])),
    topic(640, "Auto-betting",
          (None, ["Your auto-bet program runs after every roll while automatic betting is switched on. Any "
                  "command you use while it runs asks whether to interrupt it first.",
                  "If a program goes wrong while it runs, for instance by jumping back and forth without end, "
                  "auto-betting is stopped and the reason is shown.",
                  f"See also {link(556, 'checking auto-bets')}, {link(215, 'Auto-Play')} and "
                  f"{link(540, 'Hyper-Drive')}."])),
]
