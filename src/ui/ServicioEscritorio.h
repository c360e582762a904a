#pragma once
// Opening a document (the manual, a report) or a web address with the
// desktop's own program. Always through QDesktopServices with a file URL or
// a checked URL: a path or address never becomes a shell command line.
//
// Test seam: every request is recorded (UltimaPeticion(), Peticiones()); under
// the offscreen platform, or after ModoPrueba(true), nothing is opened and
// the request counts as done.
#include <QList>
#include <QString>
#include <QUrl>

class ServicioEscritorio {
public:
    // False when the file does not exist or the desktop could not open it.
    static bool AbrirDocumento(const QString& ruta);
    // A report file in the text editor the desktop chooses for text files.
    static bool AbrirEnEditorTexto(const QString& ruta);
    // Only http, https and mailto addresses are handed over.
    static bool AbrirUrl(const QUrl& url);

    static void ModoPrueba(bool activo);
    // Tests: the desktop answers as if no application opened anything.
    static void SimularSinAplicacion(bool activo);
    static QUrl UltimaPeticion();
    static const QList<QUrl>& Peticiones();
    static void Limpiar();
};
