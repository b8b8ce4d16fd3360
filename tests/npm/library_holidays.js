// Every holiday the date-holidays library knows for the countries (CC) or
// regions (CC-RR) and years asked for, one a line: CC or CC-RR, YYYY-MM-DD,
// type, English name. CC-* stands for all the country's regions together:
// each holiday one of them adds to the country's list, once.
//   node library_holidays.js NPM_DIR CC,CC-RR,CC-*,... FIRST_YEAR LAST_YEAR
'use strict';
const path = require('path');
// date-chinese takes astronomia's earth data for the module's exports, which
// astronomia 4.3 gives as `default`: the Chinese and Korean days would throw.
const earth = require.resolve('astronomia/data/vsop87Bearth', {
  paths: [path.join(process.argv[2], 'node_modules', 'date-chinese')],
});
if (require(earth).default) require.cache[earth].exports = require(earth).default;
const Holidays = require(path.join(process.argv[2], 'node_modules', 'date-holidays'));
const countries = process.argv[3].split(',');
const first = Number(process.argv[4]);
const last = Number(process.argv[5]);
const types = ['public', 'bank', 'school', 'optional', 'observance'];
const options = { languages: ['en'], types };
const lines = [];

// A substitute day belongs to the holiday it stands for, whether its name
// says so or only its rule does ("substitutes 04-27 if sunday then ...").
// A holiday of several days (Korea's Seollal, "P3D") is a row for each of its days.
const day = 24 * 60 * 60 * 1000;
const rows = (library, year) => {
  const holidays = library.getHolidays(year, 'en');
  const stood_for = (holiday) => {
    const date = /^substitutes (\d\d-\d\d) /.exec(holiday.rule || '');
    const own = date && holidays.find((other) => other.rule === date[1]);
    return own ? own.name : holiday.name.replace(/ \(substitute day\)$/, '');
  };
  return holidays.flatMap((holiday) => {
    const name = stood_for(holiday).replace(/\u2019/g, "'");
    const first = new Date(holiday.date.slice(0, 10) + 'T00:00:00Z');
    // A feast of the Hebrew or Islamic calendar begins at sundown: the list
    // dates it by its first day, and so do the files.
    const sundown = /Nisan|Iyyar|Sivan|Tamuz|Elul|Tishrei|Cheshvan|Kislev|Tevet|Shvat|Adar|Muharram|Safar|Rabi|Jumada|Rajab|Shaban|Ramadan|Shawwal|Dhu/;
    const length = sundown.test(holiday.rule || '') ? 1 : Math.max(1, Math.round((holiday.end - holiday.start) / day));
    return Array.from({ length }, (_, n) =>
      [new Date(first.getTime() + n * day).toISOString().slice(0, 10), holiday.type, name].join('\t')
    );
  });
};

for (const country of countries) {
  const [code, region] = country.split('-');
  if (region === '*') {
    const whole = new Holidays(code, options);
    const regions = Object.keys(whole.getStates(code) || {}).map((each) => new Holidays(code, each, options));
    for (let year = first; year <= last; ++year) {
      const seen = new Set(rows(whole, year));
      for (const library of regions)
        for (const row of rows(library, year))
          if (!seen.has(row)) {
            seen.add(row);
            lines.push(country + '\t' + row);
          }
    }
    continue;
  }
  const library = region ? new Holidays(code, region, options) : new Holidays(code, options);
  for (let year = first; year <= last; ++year) for (const row of rows(library, year)) lines.push(country + '\t' + row);
}
process.stdout.write(lines.join('\n') + '\n');
