@echo off
rem DayGem for one board: the check, then the run, both into DAYGEM.LOG.
rem Put this file, daygem.exe and daygem-check.exe beside DAYGEM.CFG.
rem The run always goes ahead (a problem may lie on another day of the year);
rem the exit status is the check's, so the scheduler shows a night it found wanting.
setlocal
cd /D "%~dp0"
echo ==== %DATE% %TIME% >> DAYGEM.LOG
daygem-check.exe >> DAYGEM.LOG 2>&1
set CHECKED=%ERRORLEVEL%
daygem.exe >> DAYGEM.LOG 2>&1
exit /B %CHECKED%
