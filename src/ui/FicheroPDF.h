#pragma once
// Where a PDF document is written while it is printed: a new file beside its
// destination (the same folder, so the replace is a rename within one file
// system), which takes the destination's name only once the whole document
// is on disk. Until then the old PDF is untouched; on any failure the new
// file is removed and the old one stays byte for byte.
//
// Every write is checked and its failure kept (the first one: a full disk,
// a file too large, ...); after the first failure the device refuses every
// write, so the document can never go on past a hole. Confirmar() writes
// what is still buffered, syncs the data to the disk and checks it, and
// only then renames.
#include <QIODevice>
#include <QString>

class FicheroPDF : public QIODevice {
public:
    // `destino` is the file the document is to become; a symbolic link is
    // followed, so the file it points to is replaced.
    explicit FicheroPDF(const QString& destino);
    ~FicheroPDF() override;

    // Makes the new file beside the destination and opens the device for
    // writing. False, with Error() set, when the destination cannot be
    // replaced (a read-only file) or no file can be made in its folder.
    bool Empezar();
    // The document is whole: its bytes are written and synced, and the new
    // file replaces the destination. False, with Error() set, on any
    // failure; the destination is then as it was and the new file gone.
    bool Confirmar();
    // Removes the new file; the destination stays as it was.
    void Descartar();

    const QString& Destino() const { return destino_; }
    // Whether a file stood at the destination when the document began.
    bool HabiaAnterior() const { return habiaAnterior_; }
    // The system's error number of the first failure (0 when none came from
    // the system, or no failure).
    int Error() const { return error_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* datos, qint64 maximo) override;
    qint64 writeData(const char* datos, qint64 n) override;

private:
    bool Vaciar();
    void Fallar(int codigo);

    QString destino_;
    QString nuevo_;
    int fd_ = -1;
    int error_ = 0;
    bool fallo_ = false;
    bool habiaAnterior_ = false;
    QByteArray pendiente_;
};
