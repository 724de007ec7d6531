# Sourced by the shell checks that read static libraries' symbol tables.
# readelf reads them many times faster than nm (which loads a plugin for
# every archive member), and these checks must stay quick on a loaded machine.

# elf_defined LIB: "<symbol> <member>" of every strong global definition.
elf_defined() {
  readelf -sW "$1" | awk '/^File: / { m = $2; sub(/^.*\(/, "", m); sub(/\)$/, "", m); next }
                          NF >= 8 && $5 == "GLOBAL" && $7 != "UND" { print $8, m }'
}

# elf_undefined LIB: every symbol the library needs from outside, once.
elf_undefined() {
  readelf -sW "$1" | awk 'NF >= 8 && $7 == "UND" && $5 != "LOCAL" { print $8 }' | sort -u
}
