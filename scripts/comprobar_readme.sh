#!/usr/bin/env bash
# Every file and folder the README names must be there for the player who
# follows it: in the repository, or written or read by the program itself
# (its name is a literal in the sources), or made by the build. The games it
# quotes from "Tipo de Juego" and the messages it quotes must be the
# program's own.
# Usage: comprobar_readme.sh [project folder]
set -uo pipefail
raiz=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$raiz" || exit 2
readme=README.md

# Names a path-like token may end in without being a file: a bare extension.
es_extension() { [[ $1 =~ ^\.[A-Za-z0-9]+$ ]]; }

# The program's executables, as CMake names them.
ejecutables=$(grep -rhoE 'add_executable\(\s*[A-Za-z0-9_]+' --include=CMakeLists.txt . | sed -E 's/add_executable\(\s*//' | sort -u)
es_ejecutable() { grep -qxF "$1" <<<"$ejecutables"; }

# A name the sources use as a text literal ("config_imp.txt").
en_fuentes() {
    local patron
    patron=$(printf '%s' "$1" | sed -e 's/[][\.^$+?(){}|]/\\&/g' -e 's/\*/[A-Za-z0-9_]*/g')
    grep -rqE "\"$patron\"" src app
}

comprobar() {
    local t=${1%/}
    [ -z "$t" ] && return 0
    es_extension "$t" && return 0
    [ -e "$t" ] && return 0
    [ -e "src/$t" ] && return 0
    case $t in
    "~/.local/share/"*)
        # Qt's data folder for the program is named after its executable.
        es_ejecutable "${t#\~/.local/share/}" && return 0 ;;
    build/*)
        # build/<tree>/bin[/<program>]: a tree the scripts configure, a program CMake builds.
        local arbol=${t#build/}; arbol=${arbol%%/*}
        local resto=${t#build/"$arbol"}; resto=${resto#/}
        if grep -qE -- "-B build/$arbol( |$)" scripts/*.sh; then
            [ -z "$resto" ] || [ "$resto" = bin ] && return 0
            [[ $resto == bin/* ]] && es_ejecutable "${resto#bin/}" && return 0
        fi ;;
    esac
    # Installed beside the program from data/, or used by name by the program.
    [ -e "data/$(basename "$t")" ] && return 0
    [[ $t != */* ]] && en_fuentes "$t" && return 0
    return 1
}

fallos=0
nombres=$(
    {
        # `code` spans and link targets in the text
        grep -oE '`[^`]+`' "$readme" | tr -d '`'
        grep -oE '\]\([^) ]+\)' "$readme" | sed -E 's/^\]\(//; s/\)$//'
        # paths in the indented command lines
        grep -E '^    ' "$readme" | grep -oE '(^|[[:space:]])(scripts|build|data|docs|src|tests|bench|app)/[^[:space:]]*' | sed -E 's/^[[:space:]]+//'
    } | sort -u
)
while IFS= read -r t; do
    [ -z "$t" ] && continue
    [[ $t == http* ]] && continue
    [[ $t =~ [[:space:]] ]] && continue
    # file-like: a path, a name with an extension, or a lower-case folder name
    if [[ $t == */* || $t =~ \.[A-Za-z0-9]{2,4}$ || $t =~ ^[a-z]+$ ]]; then
        if ! comprobar "$t"; then
            echo "README names '$t', which is neither in the repository nor used by the program"
            fallos=$((fallos + 1))
        fi
    fi
done <<<"$nombres"

# The README as one line with its blanks folded, so a quote may run over a
# line end.
texto=$(tr '\n' ' ' <"$readme" | tr -s ' ')

# The game-list entries it quotes ("08: Primitiva con Reintegro") are in
# "Tipo de Juego" as quoted: the eight built-in games in the sources, the
# others at their place in the example catalogue installed from data/.
catalogo=data/ZEPHALIN_TIPOJUEGO.xml
while IFS= read -r entrada; do
    [ -z "$entrada" ] && continue
    numero=$((10#${entrada%%:*}))
    nombre=${entrada#*: }
    if [ "$numero" -le 8 ]; then
        if ! grep -rqF "\"$entrada\"" src/core; then
            echo "README quotes the game \"$entrada\", which is no built-in game"
            fallos=$((fallos + 1))
        fi
    else
        real=$(grep -oE 'DESCRIPCION="[^"]*"' "$catalogo" | sed -n "$((numero - 8))p" | sed -E 's/^DESCRIPCION="//; s/"$//')
        if [ "$real" != "$nombre" ]; then
            echo "README quotes the game \"$entrada\", but entry $numero comes from $catalogo as \"$real\""
            fallos=$((fallos + 1))
        fi
    fi
done < <(grep -oE '"[0-9]{2}: [^"]+"' <<<"$texto" | tr -d '"' | sort -u)

# The messages it quotes ("ERROR: ...", "AVISO ...") are the program's: each
# begins with a message text of the Spanish language file.
mensajes=$(iconv -f WINDOWS-1252 -t UTF-8 data/Spanish.lng | tr -d '\r' | sed -nE 's/^F[A-Z]+[0-9]{4}=//p' | sed -E 's/^"(.*)"$/\1/')
while IFS= read -r m; do
    [ -z "$m" ] && continue
    encontrado=0
    while IFS= read -r v; do
        if [ ${#v} -ge 10 ] && [[ $m == "$v"* ]]; then
            encontrado=1
            break
        fi
    done <<<"$mensajes"
    if [ "$encontrado" -eq 0 ]; then
        echo "README quotes the message \"$m\", which begins with no message of data/Spanish.lng"
        fallos=$((fallos + 1))
    fi
done < <(grep -oE '"(ERROR|AVISO)[^"]*"' <<<"$texto" | tr -d '"' | sort -u)

[ "$fallos" -eq 0 ] && echo "README: every file and folder it names is there, and the games and messages it quotes"
exit $((fallos > 0))
