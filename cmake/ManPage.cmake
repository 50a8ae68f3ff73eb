# Writes a man page from the program's --help text: cmake -DPROGRAM=... -DOUTPUT=... -DVERSION=...
# -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help gave nothing to make the man page from")
endif()
# roff takes a leading dot or apostrophe as a request and a backslash as an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX MATCH "^Usage: [^\n]*" usage "${help}")
string(REGEX REPLACE "^Usage: " "" usage "${usage}")
string(TIMESTAMP year "%Y")
file(WRITE ${OUTPUT} ".TH VEXTOR-TRAINER 1 \"${year}\" \"Vextor Trainer ${VERSION}\" \"User Commands\"
.SH NAME
vextor-trainer \\- changes a running Rollercoaster Tycoon game
.SH SYNOPSIS
.B ${usage}
.SH DESCRIPTION
.nf
${help}.fi
.SH FILES
.TP
.I /usr/share/vextor-trainer/resources/vextor-trainer-guide.html
the user guide, opened by Help > Help...
")
