#include "paymethod/grade_campos_boleto.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/abas_banco.h"

#include "platform/data/formatsettings.h"
#include "platform/data/rowstore.h"
#include "platform/data/tfield.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/ui/componentes.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

const QString &ValorDocumento()
{
    static const QString n = QStringLiteral("VALOR_DOCUMENTO");
    return n;
}

bool PontoFlutuante(const TField *f)
{
    const TFieldType t = f->DataType();
    return t == ftFloat || t == ftCurrency || t == ftBCD;
}

// "0.##" in the workstation's format for a number, the text otherwise.
QString TextoDoCampo(const TField *f)
{
    if (PontoFlutuante(f) && !f->IsNull())
        return FormatFloat(QStringLiteral("0.##"), f->AsFloat());
    return f->AsString();
}

// What the grid shows of a column: an amount as 1.234,56, the rest as the pieces join.
QString TextoNaGrade(const TField *f)
{
    if (PontoFlutuante(f) && !f->IsNull() && f->FieldName().compare(ValorDocumento(), Qt::CaseInsensitive) == 0)
        return FormatFloat(QStringLiteral(",0.00"), f->AsFloat());
    return TextoDoCampo(f);
}

// An amount typed back in the grid as it shows them ("2.500,00").
QString SemMilhares(const TField *f, const QString &Texto)
{
    return PontoFlutuante(f) ? StripThousandSeparators(Texto) : Texto;
}

// The layout's statement on "Data_Base", held for one reading.
std::unique_ptr<TQuery> ConsultaLayout(const QString &Sql)
{
    return std::unique_ptr<TQuery>(Consulta(nullptr, "Q_Config_Boleto", Sql));
}

} // namespace

std::vector<TCampoLayoutBoleto> LeLayoutBoleto(const QVariant &IdTipoCodBar, int Tipo)
{
    std::vector<TCampoLayoutBoleto> layout;
    if (IdTipoCodBar.isNull())
        return layout;
    auto q = ConsultaLayout(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO "
                                           "FROM KORVA_FIN.V_CONFIG_BOLETO "
                                           "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO ORDER BY ORDEM"));
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(IdTipoCodBar.toDouble());
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(Tipo);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        layout.push_back({q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                          q->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed(),
                          q->FieldByName(QStringLiteral("POSICAO"))->AsInteger(),
                          q->FieldByName(QStringLiteral("TAMANHO"))->AsInteger()});
    return layout;
}

int PosicaoMaximaLayout(const std::vector<TCampoLayoutBoleto> &Layout)
{
    int maxima = 0;
    for (const TCampoLayoutBoleto &c : Layout)
        maxima = std::max(maxima, c.Posicao + c.Tamanho - 1);
    return maxima;
}

TGradeCamposBoleto::TGradeCamposBoleto(QObject *Owner) : TDataSet(Owner)
{
    SetName(QStringLiteral("Q_Grid"));
    // The grid shows the layout's fields; it never gains one.
    BeforeInsert = [](TDataSet *) { Abort(); };
}

void TGradeCamposBoleto::InternalOpen(QVector<SqlColumn> &Columns, SqlRowStore &Rows)
{
    Columns = {{QStringLiteral("DESCRICAO_CAMPO"), ftString, 60},
               {QStringLiteral("VALOR_CAMPO"), ftString, 255},
               {QStringLiteral("NOME_CAMPO"), ftString, 30}};
    Rows.Reset(int(Columns.size()));
    NoRegistro.clear();
    for (const TLinha &l : Linhas) {
        Rows.AppendRow({l.Descricao, l.Valor, l.NomeCampo});
        NoRegistro.push_back(l.Valor);
    }
}

TVerificacaoCodigo CortaCodigoBoleto(TDataSet *Registro, const QString &Codigo, int Tipo)
{
    if (!Registro || Codigo.isEmpty() || Codigo == QLatin1String("!"))
        return std::nullopt;
    const std::vector<TCampoLayoutBoleto> layout =
        LeLayoutBoleto(Registro->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value(), Tipo);
    if (layout.empty())
        return std::nullopt;

    const int maxima = PosicaoMaximaLayout(layout);
    if (Codigo.size() < maxima)
        return TRecusaCodigo{
            QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                           "desse banco!\rExistem campos parametrizados que vão até a posição %1 e o código de "
                           "barras informado possui apenas %2 posições.")
                .arg(maxima)
                .arg(Codigo.size()),
            mtError};
    const bool linha = Tipo == LayoutLinhaDigitavel;
    if (Codigo.size() > (linha ? TamanhoLinhaDigitavelBoleto : TamanhoCodBar))
        return TRecusaCodigo{linha ? QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")
                                   : QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"),
                             mtError};
    if (!SomenteDigitos(Codigo))
        return TRecusaCodigo{linha ? QStringLiteral("Atenção! A Linha Digitável deve conter somente números!")
                                   : QStringLiteral("Atenção! O Código de Barra deve conter somente números!"),
                             mtError};

    // Every named column is known before any is touched, and what they held comes back
    // if one of them refuses its piece (a layout naming a date, say).
    std::vector<TField *> campos;
    std::vector<QVariant> antes;
    for (const TCampoLayoutBoleto &c : layout) {
        TField *f = Registro->FieldByName(c.NomeCampo);
        if (std::find(campos.begin(), campos.end(), f) == campos.end()) {
            campos.push_back(f);
            antes.push_back(f->Value());
        }
    }
    try {
        for (TField *f : campos)
            f->Clear();
        for (const TCampoLayoutBoleto &c : layout) {
            TField *f = Registro->FieldByName(c.NomeCampo);
            const QString pedaco = Codigo.mid(c.Posicao - 1, c.Tamanho);
            if (f->IsNull() || f->AsString().isEmpty()) {
                if (f->FieldName().compare(ValorDocumento(), Qt::CaseInsensitive) == 0)
                    f->SetAsFloat(double(pedaco.toLongLong()) / 100.0);
                else
                    f->SetAsString(pedaco);
            } else {
                f->SetAsString(TextoDoCampo(f) + pedaco);
            }
        }
    } catch (...) {
        for (size_t i = 0; i < campos.size(); ++i)
            campos[i]->SetValue(antes[i]);
        throw;
    }
    return std::nullopt;
}

void MontaGradeCamposBoleto(TGradeCamposBoleto *Grade, TDataSet *Registro, int Tipo)
{
    if (!Grade || !Registro || !Registro->Active())
        return;
    const QVariant tipo = Registro->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    if (tipo.isNull())
        return;
    auto q = ConsultaLayout(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO, NOME_CAMPO, TAMANHO "
                                           "FROM KORVA_FIN.V_CONFIG_BOLETO "
                                           "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO "
                                           "ORDER BY ORDEM"));
    q->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(tipo.toDouble());
    q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(Tipo);
    q->Open();
    Grade->Close();
    Grade->Linhas.clear();
    // One row per field and column, in the order the layout first names them; the pieces a
    // column takes in turn follow one another in its text, as the cut appends them.
    QHash<QString, int> ocupado; // per column, the characters the fields before have filled
    QHash<QString, int> linhas;  // per column, the grid rows it has
    for (q->First(); !q->Eof(); q->Next()) {
        const QString descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        const QString nome = q->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
        const int tamanho = std::max(0, q->FieldByName(QStringLiteral("TAMANHO"))->AsInteger());
        const QString coluna = nome.toUpper();
        auto l = std::find_if(Grade->Linhas.begin(), Grade->Linhas.end(), [&](const TGradeCamposBoleto::TLinha &x) {
            return x.Descricao == descricao && x.NomeCampo == nome;
        });
        if (l == Grade->Linhas.end()) {
            Grade->Linhas.push_back({descricao, QString(), nome, {}});
            l = std::prev(Grade->Linhas.end());
            ++linhas[coluna];
        }
        l->Pedacos.emplace_back(ocupado.value(coluna), tamanho);
        ocupado[coluna] += tamanho;
    }
    for (TGradeCamposBoleto::TLinha &l : Grade->Linhas) {
        const TField *f = Registro->FieldByName(l.NomeCampo);
        if (linhas.value(l.NomeCampo.toUpper()) > 1) {
            const QString texto = TextoDoCampo(f);
            for (const auto &[inicio, tamanho] : l.Pedacos)
                l.Valor += texto.mid(inicio, tamanho);
        } else {
            l.Pedacos.clear();
            l.Valor = TextoNaGrade(f);
        }
        if (l.Valor.isEmpty())
            l.Valor = QStringLiteral(" ");
    }
    if (!Grade->Linhas.empty())
        Grade->Open();
}

TVerificacaoCodigo SetaValorCampoBoleto(TGradeCamposBoleto *Grade, TDataSet *Registro, bool TodosCampos)
{
    if (!Grade || !Registro)
        return std::nullopt;
    if (!EmEdicao(Registro) || !Grade->Active() || Grade->IsEmpty())
        return std::nullopt;
    auto escreve = [&]() -> TVerificacaoCodigo {
        const QString nome = Grade->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString();
        if (nome.isEmpty())
            return std::nullopt;
        TField *f = Registro->FieldByName(nome);
        const QString valor = Grade->FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
        // Only what the user changed in the grid since the row last reached the record: a
        // row left as it stands would put back a value the record has since been given (by
        // another row naming the same column, or by the page's own edits).
        const size_t linha = size_t(Grade->RecNo() - 1);
        if (linha >= Grade->NoRegistro.size() || valor == Grade->NoRegistro[linha])
            return std::nullopt;
        const std::vector<std::pair<int, int>> &pedacos = Grade->Linhas.at(linha).Pedacos;
        QString texto = SemMilhares(f, valor);
        if (!pedacos.empty()) {
            // The row's pieces take its value in turn, the last one what is left, each
            // blank-filled to its size so that the column's other pieces keep their
            // positions. Done from the last piece back: one typed longer moves only what
            // follows it.
            QString coluna = TextoDoCampo(f);
            const QString novo = valor.trimmed().isEmpty() ? QString() : valor;
            std::vector<QString> partes;
            int lido = 0;
            for (size_t i = 0; i < pedacos.size(); ++i) {
                const bool ultimo = i + 1 == pedacos.size();
                const int tamanho = pedacos[i].second;
                partes.push_back((ultimo ? novo.mid(lido) : novo.mid(lido, tamanho)).leftJustified(tamanho, u' '));
                lido += tamanho;
            }
            for (size_t i = pedacos.size(); i-- > 0;) {
                const auto [inicio, tamanho] = pedacos[i];
                if (coluna.size() < inicio)
                    coluna = coluna.leftJustified(inicio, QLatin1Char(' '));
                coluna.replace(inicio, tamanho, partes[i]);
            }
            while (coluna.endsWith(u' '))
                coluna.chop(1);
            texto = coluna;
        }
        // The blank that stands for an empty value in the grid is no value to store.
        if (texto.trimmed().isEmpty()) {
            f->Clear();
        } else {
            try {
                f->SetAsString(texto);
            } catch (const EConvertError &) {
                return TRecusaCodigo{QStringLiteral("Atenção! O valor \"%1\" não é válido para o campo %2!")
                                         .arg(valor, Grade->FieldByName(QStringLiteral("DESCRICAO_CAMPO"))->AsString()),
                                     mtError};
            }
        }
        Grade->NoRegistro[linha] = valor;
        return std::nullopt;
    };
    if (!TodosCampos)
        return escreve();
    Grade->CheckBrowseMode();
    for (Grade->First(); !Grade->Eof(); Grade->Next())
        if (TVerificacaoCodigo v = escreve())
            return v;
    return std::nullopt;
}

TEntradaBoleto EntradaBoletoDoBanco(int Banco, const QString &Leiaute)
{
    // The boleto page's controls are those of the bank's tab.
    const TAbaBanco *aba = AbaDoBanco(Banco, Leiaute);
    if (!aba)
        return {};
    return {QString::fromLatin1(aba->Boleto.Edit), QString::fromLatin1(aba->Boleto.Layout)};
}
