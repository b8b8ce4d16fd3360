// The references for the Hebrew, Islamic and Persian calendars, one date a
// line, each a day's first whole day (a festival from sundown is dated by
// the day after its eve):
//   M CALENDAR YEAR MONTH LEAP YYYY-MM-DD    a month's first day
//   H NAME YEAR YYYY-MM-DD                   a holiday's first day
// The Hebrew months count from Nisan; in a leap year Adar I is 12 with LEAP 1
// and Adar II is 12 with LEAP 0, as DAYGEM.HOL's ADAR1 and ADAR name them.
//   node other_calendars.mjs NPM_DIR
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const npm = path.resolve(process.argv[2], 'node_modules');
const require = createRequire(path.join(npm, 'adaptor.js'));
const { HDate, HebrewCalendar } = await import(pathToFileURL(path.join(npm, '@hebcal/core/dist/esm/index.js')));
const umalqura = require('@umalqura/core').default;
const jalaali = require('jalaali-js');
const Holidays = require('date-holidays');

const lines = [];
const day = (date) => date.toISOString().slice(0, 10);
// A date made of local fields, read back the same way whatever the zone.
const localDay = (date) =>
  [date.getFullYear(), String(date.getMonth() + 1).padStart(2, '0'), String(date.getDate()).padStart(2, '0')].join(
    '-',
  );
const after = (text) => day(new Date(Date.parse(text.slice(0, 10) + 'T00:00:00Z') + 86400000));

// @hebcal/core: every month start, Rosh Hashanah, Passover, Hanukkah, 1900 to 2100.
for (let year = 5660; year <= 5861; ++year) {
  const leap = HDate.isLeapYear(year);
  for (let month = 1; month <= (leap ? 13 : 12); ++month) {
    const ours = month === 13 ? [12, 0] : [month, leap && month === 12 ? 1 : 0];
    lines.push(['M', 'HEBREW', year, ours[0], ours[1], localDay(new HDate(1, month, year).greg())].join(' '));
  }
}
for (const event of HebrewCalendar.calendar({ year: 1900, isHebrewYear: false, numYears: 201 })) {
  const desc = event.getDesc();
  const date = event.getDate();
  if (/^Rosh Hashana \d+$/.test(desc)) lines.push(['H', 'ROSH', date.getFullYear(), localDay(date.greg())].join(' '));
  if (desc === 'Pesach I') lines.push(['H', 'PESACH', date.getFullYear(), localDay(date.greg())].join(' '));
  // The first candle is lit on the eve: the first whole day is the next.
  if (desc === 'Chanukah: 1 Candle') lines.push(['H', 'HANUKKAH', date.getFullYear(), after(localDay(date.greg()))].join(' '));
}

// @umalqura/core: every month start over the published table's years.
for (let year = 1343; year <= 1500; ++year)
  for (let month = 1; month <= 12; ++month)
    lines.push(['M', 'ISLAMIC', year, month, 0, localDay(umalqura(year, month, 1).date)].join(' '));

// hijri-converter, whose table of the printed calendars the program's is:
// its months as the program copied them.
const { hijriToGregorian } = require('@tabby_ai/hijri-converter');
for (let year = 1343; year <= 1500; ++year)
  for (let month = 1; month <= 12; ++month) {
    const { year: gy, month: gm, day: gd } = hijriToGregorian({ year, month, day: 1 });
    lines.push(['M', 'COPIED', year, month, 0, [gy, String(gm).padStart(2, '0'), String(gd).padStart(2, '0')].join('-')].join(' '));
  }

// date-holidays' Saudi Arabia dates the Eids from their eves, 30 Ramadan
// (the 30th day from 1 Ramadan, in a Ramadan of 29 days too) and 9 Dhu
// al-Hijjah: given here as it gives them.
const saudi = new Holidays('SA', { languages: ['en'] });
for (let year = 1925; year <= 2076; ++year)
  for (const holiday of saudi.getHolidays(year, 'en')) {
    if (/Eid al-Fitr/.test(holiday.name)) lines.push(['H', 'EIDFITR', year, holiday.date.slice(0, 10)].join(' '));
    if (/Eid al-Adha/.test(holiday.name)) lines.push(['H', 'EIDADHA', year, holiday.date.slice(0, 10)].join(' '));
  }

// jalaali-js, arithmetic: 1 Farvardin of each year, 1800 to 2400.
for (let year = 1179; year <= 1779; ++year) {
  const { gy, gm, gd } = jalaali.toGregorian(year, 1, 1);
  lines.push(['M', 'PERSIAN', year, 1, 0, [gy, String(gm).padStart(2, '0'), String(gd).padStart(2, '0')].join('-')].join(' '));
}
// date-holidays' Iran: Nowruz, 1 Farvardin.
const iran = new Holidays('IR', { languages: ['en'] });
for (let year = 1900; year <= 2100; ++year)
  for (const holiday of iran.getHolidays(year, 'en'))
    if (holiday.rule === '1 Farvardin') lines.push(['H', 'NOWRUZ', year - 621, holiday.date.slice(0, 10)].join(' '));

process.stdout.write(lines.join('\n') + '\n');
