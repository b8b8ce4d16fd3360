// India's festival holidays of the central government by the Panchang of
// @ishubhamx/panchangam-js for New Delhi, one a line: YYYY-MM-DD, name.
// Buddha Purnima and Guru Nanak's birthday (Kartik Purnima) are the days the
// package names; the others follow the almanac's rules from its tithis:
// Holi the day after Holika Dahan, the evening of Phalguna's full moon (the
// next evening where the full moon's first half, Bhadra, lasts past 4 a.m.);
// Dussehra the last day whose afternoon (from three fifths of the daylight)
// begins in Ashvin's bright tenth, else the day it rises on; Diwali the first
// evening of the new moon that ends Ashvin; Mahavir Jayanti the sunrise of
// Chaitra's bright 13th. A tithi that holds no sunset or sunrise counts on
// the day it begins. Years are shared among four processes: the package
// works out each day whole and is slow.
//   node ishubhamx-panchangam-js.js NPM_DIR FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
const { fork } = require('child_process');
const p = require(path.resolve(process.argv[2], 'node_modules', '@ishubhamx', 'panchangam-js'));
const first = Number(process.argv[3]);
const last = Number(process.argv[4]);
const DAY = 86400000;
const IST = 5.5 * 3600000;
const delhi = new p.Observer(28.6139, 77.209, 216);

const day = (time) => new Date(time).toISOString().slice(0, 10);
const of = (time) => p.getPanchangam(new Date(time + 6.5 * 3600000), delhi, { timezoneOffset: 330 });
const covering = (list, at) =>
  list.find((t) => new Date(t.startTime).getTime() <= at && at < new Date(t.endTime).getTime());
const inMonth = (panchang, name) => panchang.masa.name === name && !panchang.masa.isAdhika;

// The first day from `from` on whose panchang `test` holds, within `days`.
function first_day(from, days, test) {
  for (let time = from, n = 0; n < days; time += DAY, ++n) {
    const panchang = of(time);
    if (test(panchang, time)) return { time, panchang };
  }
  return null;
}

// The first day whose `moment` (sunset or sunrise) falls in `tithi` of `month`,
// or the day before the first one past it.
function tithi_day(from, days, tithi, month, moment) {
  let before = null;
  for (let time = from, n = 0; n < days; time += DAY, ++n) {
    const panchang = of(time);
    const t = covering(panchang.tithis, moment(panchang));
    if (t && t.index === tithi && inMonth(panchang, month)) return { time, panchang, t };
    if (before && t && before.t.index === (tithi + 29) % 30 && t.index === (tithi + 1) % 30 && inMonth(before.panchang, month))
      return before;
    before = t ? { time, panchang, t } : null;
  }
  return null;
}

const sunset = (panchang) => panchang.sunset.getTime() - 60000;
const sunrise = (panchang) => panchang.sunrise.getTime() + 60000;

function holi(y) {
  const found = tithi_day(Date.UTC(y, 1, 10), 50, 14, 'Phalguna', sunset);
  if (!found) return null;
  const full = (time) => of(time).tithis.find((t) => t.index === 14);
  const began = full(found.time - DAY) || full(found.time);
  const ended = full(found.time + DAY) || full(found.time);
  const bhadra = (new Date(began.startTime).getTime() + new Date(ended.endTime).getTime()) / 2;
  const late = bhadra > found.time + DAY + 4 * 3600000 - IST;
  return found.time + (late ? 2 : 1) * DAY;
}

function dussehra(y) {
  let last = null;
  let rising = null;
  for (let time = Date.UTC(y, 8, 18); time < Date.UTC(y, 10, 5); time += DAY) {
    const panchang = of(time);
    if (!inMonth(panchang, 'Ashwina')) continue;
    const rise = panchang.sunrise.getTime();
    const afternoon = covering(panchang.tithis, rise + 0.6 * (panchang.sunset.getTime() - rise));
    if (afternoon && afternoon.index === 9) last = time;
    else if (last !== null) break;
    const risen = covering(panchang.tithis, rise + 60000);
    if (rising === null && risen && risen.index === 9) rising = time;
    if (rising !== null && last === null && risen && risen.index > 9) break;
  }
  return last !== null ? last : rising;
}

function named(y, month, from, days, name) {
  const found = first_day(Date.UTC(y, month, from), days, (panchang) =>
    (panchang.festivals || []).some((f) => f.name === name)
  );
  return found && found.time;
}

function year_lines(y) {
  const lines = [];
  const add = (time, name) => {
    if (time !== null && time !== undefined) lines.push(day(time) + '\t' + name);
  };
  add(holi(y), 'Holi');
  const mahavir = tithi_day(Date.UTC(y, 2, 5), 61, 12, 'Chaitra', sunrise);
  add(mahavir && mahavir.time, 'Mahavir Jayanti');
  add(named(y, 3, 27, 36, 'Buddha Purnima'), 'Buddha Purnima');
  add(dussehra(y), 'Dussehra');
  const diwali = tithi_day(Date.UTC(y, 9, 5), 50, 29, 'Ashwina', sunset);
  add(diwali && diwali.time, 'Diwali');
  add(named(y, 9, 28, 36, 'Kartik Purnima / Dev Diwali'), "Guru Nanak's Birthday");
  return lines;
}

if (process.argv[5] === 'worker') {
  const lines = [];
  for (let y = first; y <= last; ++y) lines.push(...year_lines(y));
  process.stdout.write(lines.length ? lines.join('\n') + '\n' : '');
} else {
  const workers = 4;
  const span = Math.ceil((last - first + 1) / workers);
  const parts = [];
  let failed = false;
  let left = 0;
  for (let from = first; from <= last; from += span, ++left) {
    const to = Math.min(last, from + span - 1);
    const child = fork(__filename, [process.argv[2], String(from), String(to), 'worker'], { silent: true });
    const part = { from, text: '' };
    parts.push(part);
    child.stdout.on('data', (chunk) => (part.text += chunk));
    child.on('exit', (code) => {
      failed = failed || code !== 0;
      if (--left === 0) {
        if (failed) process.exit(1);
        process.stdout.write(parts.map((each) => each.text).join(''));
      }
    });
  }
}
