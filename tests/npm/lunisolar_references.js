// The lunisolar references of the tests, one kind of line for each:
//   node lunisolar_references.js NPM_DIR astronomy FIRST_YEAR LAST_YEAR
//     moon UNIX_SECONDS                 every new moon (astronomy-engine)
//     sun YEAR DEGREES UNIX_SECONDS     each 15 degrees of the Sun's longitude
//   node lunisolar_references.js NPM_DIR chinese|korean|vietnamese FIRST_YEAR LAST_YEAR
//     month YYYY-MM-DD YEAR MONTH LEAP  the first day of each month whose first
//                                       day falls in the Gregorian years asked
//     none YYYY-MM-DD                   a day the library refuses
'use strict';
const path = require('path');
const modules = path.resolve(process.argv[2], 'node_modules');
const kind = process.argv[3];
const first = Number(process.argv[4]);
const last = Number(process.argv[5]);
const lines = [];

function unixSeconds(time) { return (time.date.getTime() / 1000).toFixed(1); }

function iso(y, m, d) { return [String(y).padStart(4, '0'), String(m).padStart(2, '0'), String(d).padStart(2, '0')].join('-'); }

// Every day of the years asked, to a function giving its lunar date
// { year, month, day, leap } or null; the first days of months printed.
function eachDay(lunarOf) {
  for (let t = Date.UTC(first, 0, 1); t < Date.UTC(last + 1, 0, 1); t += 86400000) {
    const day = new Date(t);
    const y = day.getUTCFullYear(), m = day.getUTCMonth() + 1, d = day.getUTCDate();
    const lunar = lunarOf(y, m, d);
    if (!lunar) lines.push(['none', iso(y, m, d)].join(' '));
    else if (lunar.day === 1) lines.push(['month', iso(y, m, d), lunar.year, lunar.month, lunar.leap ? 1 : 0].join(' '));
  }
}

if (kind === 'astronomy') {
  const Astronomy = require(path.join(modules, 'astronomy-engine'));
  let time = Astronomy.MakeTime(new Date(Date.UTC(first, 0, 1)));
  const end = Date.UTC(last + 1, 0, 1);
  // A new moon as the calendars count it: where the Moon's apparent
  // longitude meets the Sun's. MoonPhase leaves out the Sun's aberration,
  // some 40 seconds of the Moon's motion, so its moment is taken from there.
  const elongation = (time) => {
    const light = Astronomy.EclipticGeoMoon(time).dist / Astronomy.C_AUDAY;
    const moon = Astronomy.EclipticGeoMoon(time.AddDays(-light)).lon;
    return ((moon - Astronomy.SunPosition(time).elon + 540) % 360) - 180;
  };
  for (;;) {
    let moon = Astronomy.SearchMoonPhase(0, time, 40);
    for (let step = 0; step < 4; ++step) moon = moon.AddDays(-elongation(moon) / 12.19);
    if (moon.date.getTime() >= end) break;
    lines.push(['moon', unixSeconds(moon)].join(' '));
    time = moon.AddDays(1);
  }
  for (let year = first; year <= last; ++year) {
    const start = Astronomy.MakeTime(new Date(Date.UTC(year, 0, 1)));
    for (let degrees = 0; degrees < 360; degrees += 15)
      lines.push(['sun', year, degrees, unixSeconds(Astronomy.SearchSunLongitude(degrees, start, 366))].join(' '));
  }
} else if (kind === 'chinese') {
  const { Solar } = require(path.join(modules, 'lunar-javascript'));
  eachDay((y, m, d) => {
    const lunar = Solar.fromYmd(y, m, d).getLunar();
    return { year: lunar.getYear(), month: Math.abs(lunar.getMonth()), day: lunar.getDay(), leap: lunar.getMonth() < 0 };
  });
} else if (kind === 'korean') {
  const KoreanLunarCalendar = require(path.join(modules, 'korean-lunar-calendar'));
  const calendar = new KoreanLunarCalendar();
  eachDay((y, m, d) => {
    if (!calendar.setSolarDate(y, m, d)) return null;
    const lunar = calendar.getLunarCalendar();
    return { year: lunar.year, month: lunar.month, day: lunar.day, leap: lunar.intercalation };
  });
} else if (kind === 'vietnamese') {
  // An ES module alone: imported, then written out.
  import(path.join(modules, '@dqcai', 'vn-lunar', 'lib', 'index.mjs')).then(({ getLunarDate }) => {
    eachDay((y, m, d) => {
      const lunar = getLunarDate(d, m, y);
      return lunar && lunar.day ? { year: lunar.year, month: lunar.month, day: lunar.day, leap: lunar.leap } : null;
    });
    process.stdout.write(lines.join('\n') + '\n');
  });
  return;
} else {
  process.stderr.write('unknown kind ' + kind + '\n');
  process.exit(2);
}
process.stdout.write(lines.join('\n') + '\n');
