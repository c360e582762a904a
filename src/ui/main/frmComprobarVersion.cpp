/*
 * Builds the version-check dialog and turns one fetch into a verdict. cmdComprobar_Click clears
 * both boxes, shows the busy label and disables its own button, then fetches the document from the
 * address DireccionDocumentoVersion gives and hands the reply to Respuesta. Respuesta reads the
 * document, shows its news and compares the program's version with the announced one. Each of its
 * paths ends in Veredicto, which colours and fills the state box, hides the busy label and enables
 * the button again. Every text goes through the chosen language, with the Spanish text as the
 * default.
 */
#include "ui/main/frmComprobarVersion.h"

#include "lang/Idioma.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/ComprobacionVersion.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zephalin {

QString frmComprobarVersion::VersionPrograma() { return QStringLiteral(ZEPHALIN_VERSION_TEXTO); }
QString frmComprobarVersion::FechaPrograma() { return QStringLiteral(ZEPHALIN_FECHA_TEXTO); }
QString frmComprobarVersion::DireccionWeb() { return QStringLiteral("https://www.zephalin.es"); }

frmComprobarVersion::frmComprobarVersion(const QString& idioma, const QString& carpetaPrograma, QWidget* padre)
    : QDialog(padre)
    , idioma_(idioma)
    , carpeta_(carpetaPrograma)
{
    setObjectName(QStringLiteral("frmComprobarVersion"));
    setWindowTitle(QStringLiteral("Comprobar versión"));
    setModal(true);

    // This generic lambda hands back the same typed pointer after naming it, so each control is
    // built, named and stored in a single line.
    auto crear = [this](auto* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };
    lblVersion = crear(new QLabel(QStringLiteral("Versión Actual"), this), "lblVersion");
    txtVersion = crear(new QLineEdit(this), "txtVersion");
    txtVersion->setReadOnly(true);
    lblEstado = crear(new QLabel(QStringLiteral("Estado"), this), "lblEstado");
    txtEstado = crear(new QPlainTextEdit(this), "txtEstado");
    txtEstado->setReadOnly(true);
    txtEstado->setMaximumHeight(80);
    lblNovedades = crear(new QLabel(QStringLiteral("Novedades"), this), "lblNovedades");
    txtNovedades = crear(new QPlainTextEdit(this), "txtNovedades");
    txtNovedades->setReadOnly(true);
    lblComprobando = crear(new QLabel(QStringLiteral("Comprobando ..."), this), "lblComprobando");
    cmdComprobar = crear(new QPushButton(QStringLiteral("Comprobar"), this), "cmdComprobar");
    cmdVolver = crear(new QPushButton(QStringLiteral("&Volver"), this), "cmdVolver");

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(lblVersion, 0, 0);
    rejilla->addWidget(txtVersion, 0, 1);
    rejilla->addWidget(lblEstado, 1, 0, Qt::AlignTop);
    rejilla->addWidget(txtEstado, 1, 1);
    rejilla->addWidget(lblNovedades, 2, 0, Qt::AlignTop);
    rejilla->addWidget(txtNovedades, 2, 1);
    rejilla->addWidget(lblComprobando, 3, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdComprobar);
    botones->addWidget(cmdVolver);
    rejilla->addLayout(botones, 4, 0, 1, 2);
    resize(460, 320);

    // Nothing leaves the machine unless "Comprobar" itself is pressed: the
    // window opens on Volver, which Enter presses.
    cmdVolver->setDefault(true);
    cmdVolver->setFocus();

    lblComprobando->hide();
    txtVersion->setText(VersionPrograma());
    // The names in this table are the object names set above, so renaming a control means renaming
    // its entry here too.
    static const EntradaTraduccion tabla[] = {
        {"", "NombreForm.caption"},          {"cmdVolver", "Volver.caption"},
        {"lblVersion", "Version.caption"},   {"lblEstado", "Estado.caption"},
        {"lblNovedades", "Novedades.caption"}, {"cmdComprobar", "Comprobar.caption"},
        {"lblComprobando", "Comprobando.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FCOMPROBARVERSION"), idioma_, tabla);

    connect(cmdComprobar, &QPushButton::clicked, this, &frmComprobarVersion::cmdComprobar_Click);
    connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmComprobarVersion::Mensaje(const char* defecto, const char* clave) const
{
    // The default text is read as UTF-8 so its accents survive; the key is read as Latin-1.
    return TraducirMensaje(QString::fromUtf8(defecto), QString::fromLatin1(clave), idioma_);
}

void frmComprobarVersion::cmdComprobar_Click()
{
    txtEstado->clear();
    txtNovedades->clear();
    lblComprobando->show();
    cmdComprobar->setEnabled(false);
    // The call returns only once the reply or its failure is in, so the verdict is shown before
    // this click handler ends.
    Respuesta(PedirDocumentoVersion(DireccionDocumentoVersion(carpeta_)));
}

void frmComprobarVersion::Veredicto(bool verde, const QString& texto)
{
    QPalette p = txtEstado->palette();
    // Green is kept for "up to date". A failure and a newer version are both shown in red.
    p.setColor(QPalette::Text, verde ? QColor(0x00, 0x80, 0x00) : QColor(0xC0, 0x00, 0x00));
    txtEstado->setPalette(p);
    // The verdict is also kept as a property, so it can be read without looking at the colour.
    txtEstado->setProperty("verde", verde);
    txtEstado->setPlainText(texto);
    lblComprobando->hide();
    cmdComprobar->setEnabled(true);
}

// Each failure in its own words; the number beside it tells the same
// (NumeroFalloVersion), for whoever helps the player.
QString frmComprobarVersion::TextoFallo(FalloDescarga fallo) const
{
    switch (fallo) {
    case FalloDescarga::Direccion: return Mensaje("Dirección no admitida", "FPRINCIPAL1350");
    case FalloDescarga::Seguridad: return Mensaje("Conexión segura rechazada", "FPRINCIPAL1351");
    case FalloDescarga::Plazo: return Mensaje("Tiempo de espera agotado", "FPRINCIPAL1352");
    case FalloDescarga::Estado: return Mensaje("El servidor respondió con un error", "FPRINCIPAL1353");
    case FalloDescarga::Demasiado: return Mensaje("Respuesta demasiado grande", "FPRINCIPAL1354");
    case FalloDescarga::Cortada: return Mensaje("Respuesta incompleta o mal formada", "FPRINCIPAL1355");
    case FalloDescarga::Interno: return Mensaje("Error interno de la descarga", "FPRINCIPAL1356");
    // Both "no failure" and a connection failure fall through to the general connection message
    // below.
    case FalloDescarga::Ninguno:
    case FalloDescarga::Conexion: break;
    }
    return Mensaje("Error de conexión a internet", "FPRINCIPAL0138");
}

void frmComprobarVersion::Respuesta(const RespuestaVersion& r)
{
    const QString noPosible = Mensaje("No ha sido posible comprobar la versión.", "FPRINCIPAL0137");
    if (!r.exito) {
        // Example: a server that answers 404 gives the failure Estado with codigo 404. The box
        // then shows the "not possible" line followed by "El servidor respondió con un error
        // (404).".
        Veredicto(false, noPosible + QStringLiteral("\n") + TextoFallo(r.fallo) + QStringLiteral(" (%1).").arg(r.codigo));
        return;
    }
    const DocumentoVersion doc = LeerDocumentoVersion(r.cuerpo);
    if (!doc.valido) {
        // The download itself succeeded, so no download failure number applies; the unreadable
        // document gets its own fixed number instead.
        Veredicto(false, noPosible + QStringLiteral("\n") + Mensaje("Error de conexión", "FPRINCIPAL1357")
                             + QStringLiteral(" (%1).").arg(NUMERO_DOCUMENTO_ILEGIBLE));
        return;
    }
    // The news are shown before the comparison, so they appear even when the verdict is that
    // nothing can be told. The CR of each CR LF is dropped for the text box.
    if (doc.hayNovedades) txtNovedades->setPlainText(QString(doc.novedades).remove(QLatin1Char('\r')));
    // Example: version 2.3 against an announced 2.10 gives NuevaVersion, because the parts are
    // compared as numbers and 10 is greater than 3.
    switch (CompararVersiones(VersionPrograma(), doc.version)) {
    case zephalin::Veredicto::AlDia:
        Veredicto(true, Mensaje("Usted ya tiene la última versión.", "FPRINCIPAL0139") + QStringLiteral("\n")
                            + Mensaje("No hay nueva versión disponible.", "FPRINCIPAL0140"));
        break;
    case zephalin::Veredicto::NuevaVersion:
        Veredicto(false, Mensaje("Existe una nueva versión disponible", "FPRINCIPAL0141") + QStringLiteral("\n")
                             + Mensaje("Nueva versión: ", "FPRINCIPAL0142") + doc.version + QStringLiteral("\n")
                             + Mensaje("Consulte más información en ", "FPRINCIPAL0143") + DireccionWeb());
        break;
    case zephalin::Veredicto::NoSePuedeSaber:
        // A document that names no readable version says nothing about updates.
        Veredicto(false, noPosible + QStringLiteral("\n")
                             + Mensaje("Consulte más información en ", "FPRINCIPAL0143") + DireccionWeb());
        break;
    }
}

void frmComprobarVersion::closeEvent(QCloseEvent* e)
{
    // Every close is accepted.
    e->accept();
}

} // namespace zephalin
