#pragma once
// Messages in the player's language. The built-in texts are Spanish; the
// language file "<idioma>.lng" in the program's folder replaces them by key
// (section "ERRORES", keys "FPRINCIPAL" and four digits).
//
// The current language is the text of the main window's language selector:
// the main window calls FijarIdiomaActual() from its selector's change
// handler, and every lookup without an explicit language uses it.
#include <QString>

// "<program folder>/<idioma>.lng"; empty when `idioma` could leave the folder.
QString RutaFicheroIdioma(const QString& idioma);
bool ExisteFicheroIdioma(const QString& idioma);

// The message `clave` of section "ERRORES" of the file of `idioma` (at most
// 149 characters), or `textoDefecto` whole. Unlike the bare INI rule, a
// default keeps its edge blanks and its full length: messages are built by
// joining pieces such as "SOLO SE PUEDEN IMPORTAR " and a number, and must
// read the same with or without a language file.
QString TraducirMensaje(const QString& textoDefecto, const QString& clave, const QString& idioma);
QString TraducirMensaje(const QString& textoDefecto, const QString& clave); // current language

QString IdiomaActual();
void FijarIdiomaActual(const QString& idioma);
