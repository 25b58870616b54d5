# Reads the sources of the layers, then (after the operand user=1) those of the test and benchmark
# harness, and prints every member function a layer defines, in its class (a header's indented
# definition with its body) or out of line ("Class::Name(" at the start of a line), and every free
# function a layer declares or defines at the start of a line, whose name appears nowhere in the
# layers but in its own declarations and definitions: the program never calls it, takes its address
# or overrides it. A name that only the harness uses is printed too, marked "(only tests)": what
# only a test reaches is not part of the program. Comments and string literals are no use of a
# name. Names are compared, not overloads or classes, so a name that any other code of the layers
# uses counts as used (the check may miss a function, but does not name one that is called).
# Members declared virtual or override are left out: their callers call them through a base. Each
# is printed as "<file>: <Class>::<name>" or "<file>: <name>".
# -v kept=<name,...>: members (Class::name) and free functions (name) kept though the program does
# not call them; one that is not defined any more is printed as "kept: <name> is defined nowhere".

BEGIN {
  split(kept, list, ",")
  for (i in list) if (list[i] != "") keep[list[i]] = 1
  keywords = "^(if|for|while|switch|catch|return|sizeof|decltype|alignof|static_assert|operator|else|case|do|new|delete|throw)$"
}

FNR == 1 {
  in_comment = 0
  owner = ""
  header = FILENAME ~ /\.h$/
}

{
  s = $0
  if (in_comment) {
    if (!index(s, "*/")) next
    s = substr(s, index(s, "*/") + 2)
    in_comment = 0
  }
  gsub(/"([^"\\]|\\.)*"/, "\"\"", s)
  gsub(/'([^'\\]|\\.)'/, "''", s)
  gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, " ", s)
  sub(/\/\/.*$/, "", s)
  if (index(s, "/*")) {
    s = substr(s, 1, index(s, "/*") - 1)
    in_comment = 1
  }

  rest = s
  while (match(rest, /[A-Za-z_][A-Za-z0-9_]*/)) {
    if (user)
      tested[substr(rest, RSTART, RLENGTH)] = 1
    else
      count[substr(rest, RSTART, RLENGTH)]++
    rest = substr(rest, RSTART + RLENGTH)
  }
  if (user) next

  if (header && match(s, /^(class|struct)[ \t]+[A-Za-z_][A-Za-z0-9_]*/) && s !~ /;[ \t]*$/) {
    owner = substr(s, RSTART, RLENGTH)
    sub(/^(class|struct)[ \t]+/, "", owner)
  }
  if (s ~ /(^|[^A-Za-z0-9_])(override|final)([^A-Za-z0-9_]|$)/ || s ~ /^[ \t]*virtual[ \t]/) {
    if (match(s, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
      name = substr(s, RSTART, RLENGTH)
      sub(/[ \t]*\($/, "", name)
      virtual[name] = 1
    }
  }
  # Out of line: "Type Class::Name(" at the start of a line, nothing assigned or called before it.
  if (s ~ /^[A-Za-z_]/ && match(s, /[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/) &&
      substr(s, 1, RSTART - 1) !~ /[=(]/ && s !~ /^(return|using|typedef|namespace|static_assert|extern|friend)[^A-Za-z0-9_]/) {
    pair = substr(s, RSTART, RLENGTH)
    sub(/[ \t]*\($/, "", pair)
    split(pair, part, "::")
    if (part[2] != part[1] && part[2] !~ /^~/ && part[2] !~ keywords) {
      out[part[2]]++
      defined[pair] = FILENAME
    }
    next
  }
  # A free function: "Type Name(" at the start of a line, its type not a statement or a class.
  if (s ~ /^[A-Za-z_]/ && s !~ /^(return|using|typedef|namespace|static_assert|extern|friend|class|struct|enum|union|template|if|for|while|switch|case|else|do)([^A-Za-z0-9_]|$)/ &&
      match(s, /^[A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&]+[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
    head = substr(s, RSTART, RLENGTH)
    name = head
    sub(/[ \t]*\($/, "", name)
    sub(/^.*[^A-Za-z0-9_]/, "", name)
    if (head !~ /=/ && name !~ keywords) {
      free[name]++
      defined[name] = FILENAME
    }
    next
  }
  # In its class: an indented definition with its body on the line, after a type.
  if (header && s ~ /^[ \t]/ &&
      match(s, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\([^;{}]*\)[ \t]*(const[ \t]*)?(noexcept[ \t]*)?(override[ \t]*)?(final[ \t]*)?\{/)) {
    before = substr(s, 1, RSTART - 1)
    name = substr(s, RSTART)
    sub(/[ \t]*\(.*$/, "", name)
    if (name !~ keywords && before ~ /[A-Za-z0-9_>*&][ \t*&]*$/ && before !~ /(^|[^A-Za-z0-9_])(return|else|new)[ \t]*$/ &&
        before !~ /[=(,]/) {
      inside[name]++
      defined[owner "::" name] = FILENAME
    }
  }
}

END {
  for (member in defined) {
    name = member
    if (split(member, part, "::") == 2) name = part[2]
    if (member in keep || name in virtual) continue
    if (count[name] <= inside[name] + 2 * out[name] + free[name])
      print defined[member] ": " member ((name in tested) ? " (only tests)" : "")
  }
  for (member in keep)
    if (!(member in defined)) print "kept: " member " is defined nowhere"
}
