#pragma once
// The record writer of the remittance files.
#include <QByteArray>
#include <QFile>
#include <QString>

// The remittance file: Windows-1252 text, CR LF after every record. Each record goes
// to the disk as one write whose result is checked; a failure raises EInOutError and
// leaves what was written on disk.
class TArquivoRemessa {
public:
    void Assign(const QString &path);
    QString Path() const { return path_; }
    // Creates the file; an existing file is never overwritten.
    void Rewrite();
    // A piece of the current record.
    void Write(const QString &text);
    // The last piece of a record, then the line end.
    void WriteLn(const QString &text);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

private:
    [[noreturn]] void Fail(const char *what);
    QString path_;
    QFile file_;
    QByteArray record_;
};

// The file of the run being written.
extern TArquivoRemessa ArqRemessa;
