# Run at install time: writes the desktop entry for the prefix being installed to. Exec names
# the program as a desktop entry must for xdg-open and the file managers alike: by name when
# it is /usr/bin's, which is on every PATH; by its path otherwise, in quotes only when the path
# holds a character the desktop entry format reserves.
if(LOF_PROGRAM STREQUAL "/usr/bin/lof-machine")
  set(LOF_EXEC lof-machine)
elseif(LOF_PROGRAM MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${LOF_PROGRAM}")
  # The format's own escape doubles each backslash once more.
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(LOF_EXEC "\"${quoted}\"")
else()
  set(LOF_EXEC "${LOF_PROGRAM}")
endif()
configure_file("${LOF_DESKTOP_TEMPLATE}" "${LOF_DESKTOP_ENTRY}" @ONLY)
