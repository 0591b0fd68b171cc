"""The help pages of the 83 bets: one family of text per kind of bet, filled in for each bet."""

BOX_NUMBERS = [4, 5, 6, 8, 9, 10]
WAYS = {n: 6 - abs(n - 7) for n in range(2, 13)}
PAIRED = {4: 10, 5: 9, 6: 8, 8: 6, 9: 5, 10: 4}
MULTIPLE = {4: "OddsMultiple4and10", 10: "OddsMultiple4and10", 5: "OddsMultiple5and9", 9: "OddsMultiple5and9",
            6: "OddsMultiple6and8", 8: "OddsMultiple6and8"}
HOPS = [(1, 3), (1, 4), (1, 5), (1, 6), (2, 2), (2, 3), (2, 4), (2, 5), (2, 6), (3, 3), (3, 4), (3, 5), (3, 6),
        (4, 4), (4, 5), (4, 6), (5, 5)]

# Topics that explain the rules a bet's messages point to.
CONTRACT, PUT, BUY, ON_OFF, PRESS, TABLE, LIMITS, HOP_PANEL = 250, 510, 225, 508, 500, 1001, 130, 275

DONT_COME = "Don't Come"

PER_DECISION = ("measured per decision: the rolls that leave the bet alone are not counted, so this is what "
                "you can expect to lose, on average, out of each dollar you risk each time the bet is settled.")
PER_ROLL = ("measured per roll: the bet is settled on every roll, so this is what you can expect to lose, on "
            "average, out of each dollar you put on it for one roll.")


def link(topic, text):
    return f'<a href="{topic}.html">{text}</a>'


def ways(n):
    w = WAYS[n]
    return f"{w} way" + ("" if w == 1 else "s")


class Page:
    """One bet's page: its title and its sections of HTML, in order."""

    def __init__(self, bet, title):
        self.bet = bet
        self.title = title
        self.sections = []

    def add(self, heading, *paragraphs):
        self.sections.append((heading, [p for p in paragraphs if p]))
        return self

    def pays(self, extra=""):
        return self.add("What it pays", f"<b>{{{{payoff:{self.bet}}}}}</b>{extra}")

    def edge(self, per_roll=False, extra=""):
        basis = PER_ROLL if per_roll else PER_DECISION
        return self.add("House edge", f"<b>{{{{edge:{self.bet}}}}}</b>, {basis}", extra)


def working_text(works_on_come_out):
    if works_on_come_out:
        return ("It works on every roll, the come-out roll included, unless you call it "
                f"{link(ON_OFF, 'OFF')}.")
    return ("It is off on the come-out roll: a come-out 7 does not take it, and it starts working again as soon "
            f"as a point is set. You can call it {link(ON_OFF, 'ON')} to have it work on the come-out too.")


def minimum_text(kind):
    if kind == "table":
        return (f"The table minimum ({{{{setting:TableMinimum}}}}) and maximum ({{{{setting:TableMaximum}}}}) "
                f"apply; see {link(LIMITS, 'limits and bankroll')}.")
    if kind == "one":
        return f"It takes any amount from $1 up to the table maximum of {{{{setting:TableMaximum}}}}."
    return ("There is no minimum, and the table maximum does not limit it: the odds multiple does "
            f"({{{{setting:{kind}}}}} here).")


def lay(bet, n):
    return (Page(bet, f"Lay {n}")
            .add("Placing it",
                 f"Click the Lay row of the {n} box, at the top of the number boxes. A lay bet is the "
                 f"opposite of a buy bet: you bet that a 7 rolls before the {n}. Because the 7 comes more "
                 "often, you lay more than you win.", minimum_text("table"))
            .add("Winning and losing",
                 f"It wins when a 7 rolls and loses when the {n} rolls. Every other roll leaves it alone. "
                 f"There are 6 ways to roll a 7 and {ways(n)} to roll a {n}.", working_text(True))
            .pays(f", true odds, less the vig: {{{{setting:LayVigRate}}}} of what the bet would win, "
                  f"{{{{setting:LayVigRounding}}}} (at least $1), charged {{{{setting:LayVigUpFront}}}}. Lay in "
                  f"amounts that pay whole dollars; winnings are rounded down.")
            .edge(extra="The figure takes the vig at exactly its rate; on small bets the $1 minimum vig "
                        "and its rounding cost more."))


def dont_come_point(bet, n):
    return (Page(bet, f"Don't Come {n}")
            .add("Placing it",
                 f"You never place this bet yourself: a {link(48, DONT_COME)} bet travels here when "
                 f"the {n} rolls. Once it is here you may take it down or reduce it, but you cannot add to it "
                 "(you can only put back what you took off).")
            .add("Winning and losing",
                 f"It wins when a 7 rolls and loses when the {n} rolls: 6 ways to roll a 7 against {ways(n)} "
                 f"to roll a {n}. It always works, also on the come-out roll.")
            .pays(f". You can back it with {link(bet + 6, 'lay odds')}.")
            .edge(extra="A negative figure means the edge is now yours: the bet has survived the come-out, "
                        "which is exactly why the house will not let you add to it. Over the whole life of a "
                        f"don't come bet the edge is {{{{edge:48}}}}."))


def dont_come_odds(bet, n):
    point = bet - 6
    return (Page(bet, f"Don't Come {n} Odds")
            .add("Placing it",
                 f"Click just under the {link(point, DONT_COME + ' ' + str(n))} chips, once a don't come bet "
                 f"sits on the {n}. These are lay odds: what they may win is limited to "
                 f"{{{{setting:{MULTIPLE[n]}}}}} times the don't come bet, so you lay more than that.",
                 minimum_text(MULTIPLE[n]))
            .add("Winning and losing",
                 f"They win with the don't come bet when a 7 rolls and lose with it when the {n} rolls. "
                 "They work on the come-out roll too, unless you call them "
                 f"{link(ON_OFF, 'OFF')}; odds that are not working are handed back when the bet is decided.")
            .pays(", the true odds: the house has no edge on odds.")
            .edge())


def come_point(bet, n):
    return (Page(bet, f"Come {n}")
            .add("Placing it",
                 f"A {link(45, 'Come')} bet travels here when the {n} rolls. It is a contract bet: you may "
                 f"not take it down or reduce it ({link(CONTRACT, 'why')}), and you may add to it only when "
                 f"{link(PUT, 'put bets')} are allowed (they are {{{{setting:AllowPutBets}}}} now).")
            .add("Winning and losing",
                 f"It wins when the {n} rolls again and loses on a 7. The {n} can be rolled {ways(n)}, "
                 "the 7 six ways. It always works, also on the come-out roll.")
            .pays(f". Back it with {link(bet + 6, 'odds')}, which pay true odds.")
            .edge(extra="That is the bet as it sits on its number (as a put bet would be). Counted from "
                        f"the roll that made it, a come bet's edge is {{{{edge:45}}}}."))


def come_odds(bet, n):
    point = bet - 6
    return (Page(bet, f"Come {n} Odds")
            .add("Placing it",
                 f"Click just above the {link(point, f'Come {n}')} chips, once a come bet sits on the {n}. "
                 f"You may take up to {{{{setting:{MULTIPLE[n]}}}}} times the come bet, rounded so that the "
                 "odds pay in whole dollars.", minimum_text(MULTIPLE[n]))
            .add("Winning and losing",
                 f"They win with the come bet when the {n} rolls and lose with it on a 7. They are off on "
                 "the come-out roll: if a come-out 7 takes the come bet, the odds are handed back "
                 f"(\u201cOdds Bet Returned\u201d). Call them {link(ON_OFF, 'ON')} to have them work then.")
            .pays(", the true odds: the house has no edge on odds.")
            .edge())


def place(bet, n):
    return (Page(bet, f"Place {n}")
            .add("Placing it",
                 f"Click the {n} box (its lower part). {minimum_text('table')} Place the {n} in amounts that "
                 "pay whole dollars: winnings are rounded down, and the table adjusts amounts for you when "
                 "automatic adjustment is on.")
            .add("Winning and losing",
                 f"It wins each time the {n} rolls and stays up; a 7 takes it. The {n} can be rolled "
                 f"{ways(n)}, the 7 six ways.", working_text(False),
                 f"With the Buy tool you can turn it into a {link(bet + 6, f'Buy {n}')} bet.")
            .pays()
            .edge())


def buy(bet, n):
    return (Page(bet, f"Buy {n}")
            .add("Placing it",
                 f"Make a {link(bet - 6, f'Place {n}')} bet, then pick the Buy tool from the rack and click "
                 f"it ({link(BUY, 'buying a bet')}). A buy bet pays true odds for a vig (commission).",
                 minimum_text("table"))
            .add("Winning and losing",
                 f"It wins each time the {n} rolls and loses on a 7. The {n} can be rolled {ways(n)}, the 7 "
                 "six ways.", working_text(False))
            .pays(", true odds, less the vig: {{setting:BuyVigRate}} of the bet, {{setting:BuyVigRounding}} "
                  "(at least $1), charged {{setting:BuyVigUpFront}}.")
            .edge(extra="The figure takes the vig at exactly its rate; on small bets the $1 minimum vig "
                        "and its rounding cost more."))


def pass_line(bet):
    return (Page(bet, "Pass Line")
            .add("Placing it",
                 "Click the Pass Line, the long strip along the bottom of the layout. Make it before the "
                 "come-out roll. Once a point is set you may add to it only when "
                 f"{link(PUT, 'put bets')} are allowed, and you may not take it down or reduce it "
                 f"({link(CONTRACT, 'contract bets')}).", minimum_text("table"))
            .add("Winning and losing",
                 "On the come-out roll a 7 or 11 wins and a 2, 3 or 12 (craps) loses. Any other number "
                 "becomes the point, and the puck goes on it; the bet then wins when the point rolls again "
                 "and loses on a 7.")
            .pays(f". Once a point is set you can take {link(44, 'odds')}, which pay true odds.")
            .edge(extra="Backed by full odds on every point ({{setting:OddsMultiple4and10}} on 4 and 10, "
                        "{{setting:OddsMultiple5and9}} on 5 and 9, {{setting:OddsMultiple6and8}} on 6 and 8) "
                        "the edge on all the money you bet drops to {{fulloddsedge:43}}."))


def pass_line_odds(bet):
    return (Page(bet, "Pass Line Odds")
            .add("Placing it",
                 "Click just below your Pass Line chips once a point is set; you need a Pass Line bet. You "
                 "may take {{setting:OddsMultiple4and10}} the line bet on 4 or 10, "
                 "{{setting:OddsMultiple5and9}} on 5 or 9 and {{setting:OddsMultiple6and8}} on 6 or 8, rounded "
                 "so that the odds pay in whole dollars. Auto-Play can take full odds for you.",
                 "There is no minimum, and the table maximum does not limit odds.")
            .add("Winning and losing",
                 "They win with the Pass Line when the point rolls and lose with it on a 7.")
            .pays(", the true odds of the point.")
            .edge())


def come(bet):
    return (Page(bet, "Come")
            .add("Placing it",
                 "Click the Come area once a point is set: a come bet is a Pass Line bet that starts on the "
                 "next roll. It cannot be made on the come-out roll.", minimum_text("table"))
            .add("Winning and losing",
                 "On its first roll a 7 or 11 wins and a 2, 3 or 12 loses. Any other number moves the bet "
                 f"to that number's come box ({link(19, 'Come 4')} .. {link(24, 'Come 10')}), where it "
                 "wins if that number rolls again before a 7.")
            .pays(". Once it has moved you can back it with odds.")
            .edge(extra="With full odds on every number the edge on all the money you bet drops to "
                        "{{fulloddsedge:45}}."))


def dont_pass(bet):
    return (Page(bet, "Don't Pass")
            .add("Placing it",
                 "Click the Don't Pass bar. Make it before the come-out roll: once a point is set you may "
                 "take it down or reduce it, but not make it or add to it.", minimum_text("table"))
            .add("Winning and losing",
                 "On the come-out roll a 7 or 11 loses and a 2, 3 or 12 wins, except the "
                 "{{setting:BarNumber}}: it is barred, and the bet neither wins nor loses. Any other number "
                 "becomes the point; the bet then wins on a 7 and loses when the point rolls again.")
            .pays(f". Once a point is set you can lay {link(47, 'odds')}, which pay true odds.")
            .edge(extra="A push on the barred number counts as a decision. Backed by full lay odds on every "
                        "point the edge on all the money you bet drops to {{fulloddsedge:46}}."))


def dont_pass_odds(bet):
    return (Page(bet, "Don't Pass Odds")
            .add("Placing it",
                 "Click beside your Don't Pass chips once a point is set; you need a Don't Pass bet. These "
                 "are lay odds: what they may win is limited to {{setting:OddsMultiple4and10}} the line bet "
                 "on 4 or 10, {{setting:OddsMultiple5and9}} on 5 or 9 and {{setting:OddsMultiple6and8}} on 6 "
                 "or 8, so you lay more than that.",
                 "There is no minimum, and the table maximum does not limit odds.")
            .add("Winning and losing", "They win with the Don't Pass on a 7 and lose when the point rolls.")
            .pays(", the true odds against the point.")
            .edge())


def dont_come(bet):
    return (Page(bet, "Don't Come")
            .add("Placing it",
                 "Click the Don't Come area, left of the number boxes, once a point is set: a don't come bet "
                 "is a Don't Pass bet that starts on the next roll.", minimum_text("table"))
            .add("Winning and losing",
                 "On its first roll a 7 or 11 loses and a 2, 3 or 12 wins, except the barred "
                 "{{setting:BarNumber}}, which is a push. "
                 f"Any other number moves the bet to that number ({link(7, DONT_COME + ' 4')} .. "
                 f"{link(12, DONT_COME + ' 10')}), where it wins on a 7 and loses when the number rolls.")
            .pays()
            .edge(extra="With full lay odds on every number the edge on all the money you bet drops to "
                        "{{fulloddsedge:48}}."))


def field(bet):
    return (Page(bet, "Field")
            .add("Placing it", "Click the Field. It is a one-roll bet.", minimum_text("table"))
            .add("Winning and losing",
                 "It wins on 2, 3, 4, 9, 10, 11 or 12 and loses on 5, 6, 7 or 8. That is 16 ways to win "
                 "against 20 to lose, which the extra pay on the 2 and the 12 only partly makes up.")
            .pays(". The configuration decides whether the 2 and the 12 pay double or triple.")
            .edge(per_roll=True))


def big(bet, n):
    return (Page(bet, f"Big {n}")
            .add("Placing it", f"Click the Big {n} in the corner of the layout.", minimum_text("table"))
            .add("Winning and losing",
                 f"It wins each time the {n} rolls and loses on a 7: the same as a {link(bet - 17, f'Place {n}')} "
                 f"bet, which pays more.", working_text(True))
            .pays()
            .edge())


def hardway(bet, n):
    half = n // 2
    easy = WAYS[n] - 1
    return (Page(bet, f"Hard {n}")
            .add("Placing it", f"Click the Hard {n} in the proposition area.", minimum_text("one"))
            .add("Winning and losing",
                 f"It wins when the {n} rolls as a pair of {half}s (\u201cthe hard way\u201d) and loses when a "
                 f"7 rolls or the {n} rolls any other way (\u201ceasy\u201d). That is 1 way to win against "
                 f"{6 + easy} to lose.", working_text(True))
            .pays()
            .edge())


ONE_ROLL = {
    56: ("Two", "the dice show 1 and 1 (\u201caces\u201d, \u201csnake eyes\u201d)", 1),
    57: ("Three", "the dice total 3 (\u201cace-deuce\u201d)", 2),
    58: ("Seven", "the dice total 7 (\u201cany seven\u201d)", 6),
    59: ("Eleven", "the dice total 11 (\u201cyo\u201d)", 2),
    60: ("Twelve", "the dice show 6 and 6 (\u201cboxcars\u201d)", 1),
    61: ("Craps", "the dice total 2, 3 or 12 (\u201cany craps\u201d)", 4),
}


def one_roll(bet):
    name, when, win_ways = ONE_ROLL[bet]
    return (Page(bet, name)
            .add("Placing it", f"Click the {name} box in the proposition area. It is a one-roll bet.",
                 minimum_text("one"))
            .add("Winning and losing",
                 f"It wins when {when} on the next roll and loses on anything else: {win_ways} "
                 f"way{'s' if win_ways > 1 else ''} to win against {36 - win_ways} to lose.")
            .pays()
            .edge(per_roll=True))


def c_and_e(bet):
    return (Page(bet, "C and E")
            .add("Placing it", "Click one of the small C and E circles. It is a one-roll bet split in two: "
                 "half on any craps, half on eleven.", minimum_text("one"))
            .add("Winning and losing",
                 "It wins on 2, 3, 11 or 12 and loses on anything else. On a craps number the craps half "
                 "wins 7 to 1 while the eleven half is lost; on an 11 the eleven half wins 15 to 1 while the "
                 "craps half is lost.")
            .pays(" (for the whole bet, after the losing half). Winnings are rounded down.")
            .edge(per_roll=True))


def horn(bet):
    return (Page(bet, "Horn")
            .add("Placing it", "Click the Horn box. It is a one-roll bet in four equal parts, on 2, 3, 11 "
                 "and 12; bet in multiples of $4.", minimum_text("one"))
            .add("Winning and losing",
                 "It wins on 2, 3, 11 or 12: that number's quarter is paid (30 to 1 for the 2 and 12, 15 to "
                 "1 for the 3 and 11) and the other three quarters are lost. Anything else loses it all.")
            .pays(" (for the whole bet, after the losing quarters).")
            .edge(per_roll=True))


def whirl(bet):
    return (Page(bet, "Whirl")
            .add("Placing it", f"Click the Whirl on the {link(HOP_PANEL, 'hop panel')}. It is a one-roll "
                 "bet in five equal parts, on 2, 3, 7, 11 and 12; bet in multiples of $5.", minimum_text("one"))
            .add("Winning and losing",
                 "The part on the number rolled is paid (30 to 1 for 2 and 12, 15 to 1 for 3 and 11, 4 to 1 "
                 "for the 7) and the other four parts are lost, so a 7 only gives your money back. Any other "
                 "number loses it all.")
            .pays(" (for the whole bet, after the losing parts).")
            .edge(per_roll=True))


def over_under(bet, over):
    name = "Over 7" if over else "Under 7"
    totals, word = ("8 to 12", "over") if over else ("2 to 6", "under")
    return (Page(bet, name)
            .add("Placing it", f"Click {name} on the {link(HOP_PANEL, 'hop panel')}. It is a one-roll bet.",
                 minimum_text("one"))
            .add("Winning and losing",
                 f"It wins when the dice total {word} 7 ({totals}): 15 ways to win. The 7 loses, with the "
                 "other side: 21 ways to lose.")
            .pays()
            .edge(per_roll=True))


def hop(bet):
    a, b = HOPS[bet - 67]
    pair = a == b
    return (Page(bet, f"Hop {a}-{b}")
            .add("Placing it", f"Click Hop {a}-{b} on the {link(HOP_PANEL, 'hop panel')}. A hop bet is a "
                 "one-roll bet on one exact way the dice land.", minimum_text("one"))
            .add("Winning and losing",
                 (f"It wins only when both dice show {a}: 1 way in 36." if pair else
                  f"It wins when one die shows {a} and the other {b}: 2 ways in 36.")
                 + f" Any other roll loses it, also another {a + b}.")
            .pays()
            .edge(per_roll=True))


def bet_pages():
    pages = []
    for k, n in enumerate(BOX_NUMBERS):
        pages += [lay(1 + k, n), dont_come_point(7 + k, n), dont_come_odds(13 + k, n), come_point(19 + k, n),
                  come_odds(25 + k, n), place(31 + k, n), buy(37 + k, n)]
    pages += [pass_line(43), pass_line_odds(44), come(45), dont_pass(46), dont_pass_odds(47), dont_come(48),
              field(49), big(50, 6), big(51, 8)]
    pages += [hardway(52 + k, n) for k, n in enumerate([4, 6, 8, 10])]
    pages += [one_roll(b) for b in sorted(ONE_ROLL)]
    pages += [c_and_e(62), horn(63), whirl(64), over_under(65, True), over_under(66, False)]
    pages += [hop(b) for b in range(67, 84)]
    return sorted(pages, key=lambda p: p.bet)
