#!/usr/bin/env python3
"""The balance report from the bots' logs (scripts/balance runs them): a markdown table and gnuplot input.

Reads the bots' own lines ("autoplay: at T s level N won, gold G", "... endless run ended on floor F, gold G",
"... takes a gang's reward") and the market steps ("autoplay: unlocks ... for X gold", "upgrades ... for X gold").
Usage: balance-report.py OUT_DIR ACTS_JSON SEED...
"""
import json
import os
import re
import sys

RUN_END = re.compile(r"^autoplay: at ([0-9.]+) s (?:level (\d+) (won|lost)|endless run ended on floor (\d+)), gold (\d+)")
REWARD = re.compile(r"^autoplay: at ([0-9.]+) s takes a gang's reward")
BUY = re.compile(r"^autoplay: (unlocks a random (gun|outfit) of page (\d+)|upgrades .*) for (\d+) gold")
LEVELS_PER_ACT = 6


class Run:
    """One bot's log, read in order; times in game minutes."""

    def __init__(self, path, act_rewards):
        self.act_won = {}  # act (1-based) -> minute of its sixth level's first win
        self.defeats = {}  # level (1-based) -> defeats before its first win
        self.trace = []  # (minute, gold, levels won)
        self.buys = []  # (minute, price, page or 0 for an upgrade, kind)
        self.rewards = []  # minutes of the gang rewards taken
        self.endless = []  # floors climbed by each endless run that ended
        self.open_floors = 0  # floors climbed by an endless run the clock stopped
        self.campaign_end = None
        self.act_rewards = act_rewards
        minute, won, after_last_end = 0.0, 0, 0
        with open(path, errors="replace") as log:
            for line in log:
                if line.startswith("Stage finished"):
                    after_last_end += 1
                m = RUN_END.match(line)
                if m:
                    minute = float(m.group(1)) / 60
                    after_last_end = 0
                    if m.group(4):
                        self.endless.append(int(m.group(4)) - 1)
                    else:
                        level = int(m.group(2))
                        if m.group(3) == "won":
                            if level > won:
                                won = level
                                if level % LEVELS_PER_ACT == 0:
                                    self.act_won.setdefault(level // LEVELS_PER_ACT, minute)
                                if level == len(act_rewards) * LEVELS_PER_ACT:
                                    self.campaign_end = minute
                        elif level > won:
                            self.defeats[level] = self.defeats.get(level, 0) + 1
                    self.trace.append((minute, int(m.group(5)), won))
                    continue
                m = REWARD.match(line)
                if m:
                    minute = float(m.group(1)) / 60
                    self.rewards.append(minute)
                    continue
                m = BUY.match(line)
                if m:
                    page = int(m.group(3)) if m.group(3) else 0
                    self.buys.append((minute, int(m.group(4)), page, m.group(2) or "upgrade"))
        # Lines after the last run's end belong to a run the clock stopped (endless floors climbed).
        self.open_floors = after_last_end
        self.last_minute = minute

    def in_campaign(self, minute):
        return self.campaign_end is None or minute <= self.campaign_end

    def spent(self):
        return sum(price for minute, price, _, _ in self.buys if self.in_campaign(minute))

    def earned(self):
        """Gold earned during the campaign: the gold at its end plus what was spent until then."""
        gold = 0
        for minute, g, _ in self.trace:
            if self.in_campaign(minute):
                gold = g
        return gold + self.spent()

    def gang_gold(self):
        taken = [m for m in self.rewards if self.in_campaign(m)]
        return sum(self.act_rewards[:len(taken)])

    def first_page2(self):
        for minute, _, page, kind in self.buys:
            if kind == "gun" and page == 2:
                act = 1 + sum(1 for t in self.act_won.values() if t <= minute)
                return minute, act
        return None

    def act_lengths(self):
        lengths, before = [], 0.0
        for act in sorted(self.act_won):
            if act != len(lengths) + 1:
                break
            lengths.append(self.act_won[act] - before)
            before = self.act_won[act]
        return lengths


def fmt(value, digits=1):
    return "—" if value is None else f"{value:.{digits}f}"


def main():
    out, acts_path, seeds = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(acts_path) as f:
        act_rewards = [int(act.get("Reward", 0)) for act in json.load(f)["acts"]]
    acts = len(act_rewards)
    lines = ["# Balance report", ""]
    verdicts = []
    plots = []
    for bot in ("perfect", "human"):
        runs = {s: Run(os.path.join(out, f"{bot}-campaign-{s}.log"), act_rewards) for s in seeds}
        lines += [f"## The {bot} bot: campaign from a fresh store", ""]
        head = ["seed"] + [f"act {a} won (min)" for a in range(1, acts + 1)]
        head += ["defeats", "defeats on the sixth levels", "gold earned", "spent", "gang rewards",
                 "purchases", "first page-2 gun (min, act)", "endless floors after"]
        lines += ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        for s, run in runs.items():
            sixth = [run.defeats.get(a * LEVELS_PER_ACT, 0) for a in range(1, acts + 1)]
            earned = run.earned()
            p2 = run.first_page2()
            row = [s] + [fmt(run.act_won.get(a)) for a in range(1, acts + 1)]
            row += [str(sum(run.defeats.values())), " ".join(map(str, sixth)), str(earned), str(run.spent()),
                    f"{run.gang_gold()} ({100 * run.gang_gold() / earned:.0f} %)" if earned else "0",
                    str(sum(1 for m, *_ in run.buys if run.in_campaign(m))),
                    f"{p2[0]:.1f}, act {p2[1]}" if p2 else "none",
                    " ".join(map(str, run.endless[:8])) + (" …" if len(run.endless) > 8 else "")]
            lines.append("| " + " | ".join(row) + " |")
        lines.append("")
        # Defeats per level, averaged over the seeds.
        lines += [f"Defeats per level (mean over the seeds), the {bot} bot:", ""]
        lines += ["| act | " + " | ".join(f"level {i}" for i in range(1, LEVELS_PER_ACT + 1)) + " | act length (min) |",
                  "|" + "---|" * (LEVELS_PER_ACT + 2)]
        for a in range(1, acts + 1):
            cells = [fmt(sum(r.defeats.get((a - 1) * LEVELS_PER_ACT + i, 0) for r in runs.values()) / len(runs))
                     for i in range(1, LEVELS_PER_ACT + 1)]
            lengths = [r.act_lengths()[a - 1] for r in runs.values() if len(r.act_lengths()) >= a]
            span = f"{min(lengths):.1f}–{max(lengths):.1f}" if lengths else "—"
            lines.append(f"| {a} | " + " | ".join(cells) + f" | {span} |")
        lines.append("")

        finished = [r.campaign_end for r in runs.values()]
        if bot == "perfect":
            ok = all(t is not None and t * 60 <= 4800 for t in finished)
            verdicts.append((f"perfect bot wins all {acts * LEVELS_PER_ACT} levels within 4,800 s", ok,
                             ", ".join(fmt(t) for t in finished) + " min"))
        else:
            ok = all(t is not None and 60 <= t <= 120 for t in finished)
            verdicts.append(("human bot's campaign takes 60–120 min", ok, ", ".join(fmt(t) for t in finished) + " min"))
            worst = []
            for r in runs.values():
                lengths = r.act_lengths()
                worst.append(min((lengths[i] / lengths[i - 1] for i in range(1, len(lengths))), default=None))
            complete = all(len(r.act_lengths()) == acts for r in runs.values())
            means = [sum(r.act_lengths()[a] for r in runs.values()) / len(runs) for a in range(acts)] if complete else []
            ratios = [means[i] / means[i - 1] for i in range(1, len(means))]
            verdicts.append(("no act more than 15 % shorter than the one before (mean act lengths over the seeds)",
                             complete and all(q >= 0.85 for q in ratios),
                             "acts " + " ".join(fmt(m) for m in means) + " min; ratios " +
                             " ".join(fmt(q, 2) for q in ratios)))
            ok = all(w is not None and w >= 0.85 for w in worst) and complete
            verdicts.append(("... and in every seed (least ratio per seed)", ok, ", ".join(fmt(w, 2) for w in worst)))
            means = [sum(r.defeats.get(a * LEVELS_PER_ACT, 0) for r in runs.values()) / len(runs)
                     for a in range(1, acts + 1)]
            verdicts.append(("every act's sixth level costs at least one defeat on average", all(m >= 1 for m in means),
                             " ".join(fmt(m) for m in means)))
            p2 = [r.first_page2() for r in runs.values()]
            ok = all(p is not None and 3 <= p[1] <= 5 for p in p2)
            verdicts.append(("first page-2 purchase during acts 3 to 5", ok,
                             ", ".join(f"act {p[1]}" if p else "none" for p in p2)))
        for s, run in runs.items():
            name = os.path.join(out, f"{bot}-{s}.dat")
            with open(name, "w") as f:
                for minute, gold, won in run.trace:
                    f.write(f"{minute:.3f} {gold} {won}\n")
            plots.append((name, f"{bot} {s}", bot, seeds.index(s) + 1))

    for bot, limit in (("perfect", 300), ("human", 100)):
        lines += [f"## The {bot} bot: endless runs with the Golden gun at its top level (3,600 s)", "",
                  "| seed | floors climbed, run by run | best |", "|---|---|---|"]
        best_all = []
        for s in seeds:
            run = Run(os.path.join(out, f"{bot}-endless-{s}.log"), act_rewards)
            floors = run.endless + ([run.open_floors] if run.open_floors else [])
            text = " ".join(map(str, run.endless[:12])) + (" …" if len(run.endless) > 12 else "")
            if run.open_floors:
                text += f" (and {run.open_floors}, still climbing when the clock stopped)"
            best = max(floors, default=0)
            best_all.append(best)
            lines.append(f"| {s} | {text} | {best} |")
        lines.append("")
        verdicts.append((f"{bot} bot's endless runs end before floor {limit}", all(b < limit for b in best_all),
                         "best " + ", ".join(map(str, best_all))))

    lines += ["## Targets", "", "| target | met | measured |", "|---|---|---|"]
    for text, ok, measured in verdicts:
        lines.append(f"| {text} | {'yes' if ok else 'NO'} | {measured} |")
    report = "\n".join(lines) + "\n"
    with open(os.path.join(out, "report.md"), "w") as f:
        f.write(report)
    print(report)

    with open(os.path.join(out, "progress.gp"), "w") as f:
        f.write(f'set terminal pngcairo size 1400,1000\nset output "{os.path.join(out, "progress.png")}"\n')
        f.write("set multiplot layout 2,1\nset key outside right\nset grid\nset xlabel 'game minutes'\n")
        for column, title in ((2, "gold held"), (3, "levels won")):
            f.write(f"set ylabel '{title}'\nset title '{title} over time'\n")
            f.write("plot " + ", ".join(
                f"'{name}' using 1:{column} with steps lw 1.5 lc {colour} dt {1 if bot == 'perfect' else 2} "
                f"title '{label}'" for name, label, bot, colour in plots) + "\n")
        f.write("unset multiplot\n")


if __name__ == "__main__":
    main()
