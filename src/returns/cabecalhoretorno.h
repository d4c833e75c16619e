#pragma once
// What a bank file is, told by its first line, and the refusal of a file that is not a
// return of the reader's layout and bank, or not the whole of one: run before the reader
// reads anything.
#include "returns/arquivoretorno.h"

class TDestinoRetorno;

// The layouts of the files an accountant may pick for a return, by the marks of their
// first record.
enum class TLeiauteArquivo : unsigned char {
    Nenhum,      // a reader of no layout: nothing is checked
    CNAB240,     // 240 positions: bank at 1-3, lote "0000" at 4-7, record type "0" at 8,
                 // remittance/return code at 143 ("1", "2")
    Pagfor500,   // Bradesco PAGFOR, 500 positions: "0" at 1, the company's code at 2-9;
                 // "0" at 106 in a remittance
    Cnab400,     // 400 positions: "0", "1REMESSA" or "2RETORNO" at 1-9, the bank at 77-79
                 // (Safra's, 422)
    Unibanco320, // Unibanco's remittance: "0", "1REMESSA", bank 409 at 67-69 or its
                 // service "08CONTAS A PAGAR" at 10-25
    Unibanco500, // its return, of records up to 500 positions: the same with "2RETORNO"
    Citibank600, // Citibank PAY, records "PAY" of 600 positions and no header
    Proprio,     // another "0"/"1REMESSA"/"2RETORNO" header, the bank at 77-79
};

enum class TTipoArquivo : unsigned char {
    Vazio,        // no line at all
    Utf16,        // text of two bytes a character
    Binario,      // NUL bytes: no text
    Desconhecido, // a first line no layout's header
    Retorno,
    Remessa,
    SemTipo, // a CNAB 240 header whose code says neither
};

struct TArquivoIdentificado {
    TTipoArquivo Tipo = TTipoArquivo::Desconhecido;
    TLeiauteArquivo Leiaute = TLeiauteArquivo::Nenhum;
    int Banco = 0;      // 0: the header names none
    int Largura = 0;    // of the first line
    int LinhaNula = -1; // Binario: the first line with a NUL, from 0
    QString Codigo;     // SemTipo: the remittance/return code as it stands
};

TArquivoIdentificado IdentificaArquivo(const TArquivoRetorno &arquivo);
// "CNAB 240", "Bradesco PAGFOR 500", "Unibanco 320", "Safra 400" (bank 422's CNAB 400), ...;
// another header of the banks' own form by its number of positions.
QString NomeLeiaute(TLeiauteArquivo leiaute, int banco, int largura = 0);

// What a reader reads.
struct TCabecalhoBanco {
    TLeiauteArquivo Leiaute = TLeiauteArquivo::Nenhum;
    int Banco = 0; // 0: any bank of the layout; a header that names no bank is taken too
};

// The refusal (a warning, then the silent abort) of a file that is not a return of the
// reader's layout and bank: empty, not text, no header the layouts know, another layout's
// or another bank's, or a remittance. The warning says what the file is and what the
// reader reads; the reader's own remittance gets the remittance warning.
void ConfereCabecalhoRetorno(const TCabecalhoBanco &leitor, const TArquivoRetorno &arquivo, TDestinoRetorno &janela);

// What the lines of a file of the reader's layout say of its wholeness, seen while it is
// counted: a line shorter than the layout's records, trailers missing, not at the end or
// counting other than what was read, sequence numbers out of step, and in CNAB 240 a lote
// that is not of payments. Lines of blanks are no records.
class TConferenciaArquivo : public TObservadorLinhas {
public:
    explicit TConferenciaArquivo(const TCabecalhoBanco &leitor);
    void Linha(int indice, QByteArrayView l) override;
    // The refusal's text (a file of the reader's layout and bank); empty when the file is
    // whole and its lotes are of payments.
    QString Falha(const TArquivoRetorno &arquivo) const;

private:
    void Falhou(int linha, const QString &texto);
    void SemTrailer(int i, const QString &linha);
    void Linha240(int i, QByteArrayView l);
    void LinhaPosicional(int i, QByteArrayView l);
    QString UltimaLinha() const;

    TCabecalhoBanco leitor_;
    int largura_ = 0;     // of every record; 0: records of up to a length
    int sequencia_ = 0;   // where a record's number stands (6 digits); 0: nowhere
    int contagem_ = 0;    // where the trailer's count stands (6 digits); 0: nowhere
    int naoContados_ = 0; // the records the trailer's count leaves out (header and trailer)
    int registros_ = 0;   // non-blank lines so far
    int ultima_ = -1;     // the last of them
    char ultimoTipo_ = 0; // CNAB 240: its record type
    int curta_ = -1, tamanhoCurta_ = 0;
    int falhaLinha_ = -1;
    QString falha_;
    QString lote_; // CNAB 240: the first lote not of payments, as the refusal names it
    int trailer_ = -1, depoisDoTrailer_ = -1;
    bool loteAberto_ = false;
    int loteLinha_ = -1, registrosLote_ = 0, lotes_ = 0;
    QString loteNumero_;
};

// The file named for the reader, counted and checked: one that is not a return of the
// reader's layout and bank (ConfereCabecalhoRetorno) or not whole is refused with a
// warning and the silent abort before any line is read for rows.
TArquivoRetorno AbreRetorno(const TCabecalhoBanco &leitor, const QString &caminho, TDestinoRetorno &janela);
