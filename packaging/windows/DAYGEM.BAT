@echo off
rem DayGem for one board: each night appends to DAYGEM.LOG a line with the
rem date, what the check finds wanting (--quiet: nothing more), and the run.
rem Put this file, daygem.exe and daygem-check.exe beside DAYGEM.CFG.
rem The run always goes ahead (a problem may lie on another day of the year);
rem the exit status is the check's, so the scheduler shows a night it found wanting.
setlocal
cd /D "%~dp0"
echo ==== %DATE% %TIME% >> DAYGEM.LOG
daygem-check.exe --quiet >> DAYGEM.LOG 2>&1
set CHECKED=%ERRORLEVEL%
daygem.exe >> DAYGEM.LOG 2>&1
exit /B %CHECKED%
