#pragma once
// The record writer of the remittance files.
#include <QByteArray>
#include <QFile>
#include <QString>

// The remittance file: Windows-1252 text, CR LF after every record. The records fill a
// buffer of 1 MiB that goes to the disk when full and when the file is closed (a file of
// up to 1 MiB in one write); a failed or short write raises EInOutError with the
// system's cause.
class TArquivoRemessa {
public:
    void Assign(const QString &path);
    QString Path() const { return path_; }
    // Creates the file empty; an existing file is never overwritten.
    void Rewrite();
    // A piece of the current record.
    void Write(const QString &text);
    // The last piece of a record, then the line end.
    void WriteLn(const QString &text);
    // Writes what the records hold and closes the file.
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

private:
    [[noreturn]] void Fail(const char *what);
    QString path_;
    QFile file_;
    QByteArray buffer_;
};
