#!/usr/bin/env bash
# doc_comments_test.sh <filter>: the API reference's comment filter (scripts/doc-comments) on a
# table of small headers, each with the text Doxygen must get.
set -euo pipefail
filter=$1
status=0
# check <name> <header> <expected>
check() {
  local got
  got=$(printf '%s\n' "$2" | "$filter" /dev/stdin)
  if [ "$got" != "$3" ]; then
    printf 'doc_comments_test: %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$3" "$got" >&2
    status=1
  fi
}

check "a contract above a declaration becomes documentation, indented as it was" \
'    // Closes the form.
    void Close();' \
'    /// Closes the form.
    void Close();'
check "markup characters are escaped, so the text reads as written" \
'// x < y && z > 0, \n, @param, #name
int f();' \
'/// x \< y \&\& z \> 0, \\n, \@param, \#name
int f();'
check "an indented example after an empty line is code, as written; a list item's continuation is text" \
'// - a <b>,
//   continued <c>
//
//   Use(a < b);
int g();' \
'/// - a \<b\>,
///   continued \<c\>
///
///       Use(a < b);
int g();'
check "comments above an #include, a blank line, a closing brace or an access label stay plain" \
'// includes
#include <x>
// loose

// closing
}
// label
public:' \
'// includes
#include <x>
// loose

// closing
}
// label
public:'
check "code and a comment on one line, and /// or //! comments, are left as they are" \
'int x;  // after code
/// already
//! already
int y;' \
'int x;  // after code
/// already
//! already
int y;'
check "a comment above a namespace of details describes the file" \
'// What this header gives.
namespace ThingsDetail {' \
'/// \file
/// What this header gives.
namespace ThingsDetail {'
check "a comment at the end of the file stays plain" \
'int z;
// the end' \
'int z;
// the end'
[ $status -eq 0 ] && echo "doc_comments_test: ok"
exit $status
