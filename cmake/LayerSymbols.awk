# Reads the symbol tables of the layers' objects as `readelf --syms --wide` lists them ("File:
# <object>", then rows "Num: Value Size Type Bind Vis Ndx Name"), one listing per target, each
# after the operands folder=<its folder> reach=,<it and the folders below it>,. Prints, one line
# each, every symbol a folder uses that neither it nor a folder below it defines while a folder
# not below it does (CheckLayerSymbols.cmake).

FNR == 1 { reach_of[folder] = reach }

/^File: / {
  object = substr($0, 7)
  sub(/^.*\.dir\/(\.\/)?/, "", object)
  next
}

# Symbols the object shares with others; its local ones are its own affair.
$1 !~ /^[0-9]+:$/ || NF < 8 || $5 == "LOCAL" { next }

$7 == "UND" {
  if (!((folder, $8) in user))
    user[folder, $8] = object
  next
}

!((folder, $8) in defined) {
  defined[folder, $8] = 1
  definers[$8] = definers[$8] " " folder
}

END {
  for (key in user) {
    split(key, part, SUBSEP)
    caller = part[1]
    name = part[2]
    if ((caller, name) in defined)
      continue
    count = split(definers[name], folders, " ")
    above = ""
    for (i = 1; i <= count; i++) {
      if (index(reach_of[caller], "," folders[i] ",")) {
        above = ""
        break
      }
      above = above (above == "" ? "" : ", ") folders[i] "/"
    }
    if (above != "")
      printf "  %s/: %s calls %s, defined only in %s\n", caller, user[key], name, above
  }
}
