# Turns CHANGELOG.md into a Debian changelog: one entry per "## <version> (<yyyy-mm-dd>)"
# heading, its paragraphs and "- " items as "  * " items, their continuation lines indented
# to match. Variables: package, maintainer. Text before the first heading is left out.
function close_entry() {
    if (version == "") return
    print ""
    command = "date -u -R -d " date
    command | getline stamp
    close(command)
    print " -- " maintainer "  " stamp
}
/^## / {
    close_entry()
    if (version != "") print ""
    version = $2
    date = substr($3, 2, 10)
    print package " (" version ") unstable; urgency=medium"
    print ""
    next
}
version == "" || /^[[:space:]]*$/ { next }
/^- / { print "  * " substr($0, 3); next }
/^  / { print "  " $0; next }
{ print "  * " $0 }
END { close_entry() }
