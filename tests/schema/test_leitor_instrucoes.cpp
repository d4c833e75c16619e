// The reader of the statements src/ builds: what it reports of statements built each way
// (lines streamed or listed, look-up routines, raw literals, variables, + and .arg(), derived
// tables, sequences and package routines), so that a statement it cannot follow does not
// pass unchecked.
#include "leitor_instrucoes.h"

#include <gtest/gtest.h>

namespace {

// What the reader sees of statements built the ways src/ builds them: the names it reports,
// so that a statement it cannot follow does not pass unchecked.
TEST(EsquemaHost, LeitorDasInstrucoes)
{
    Catalogo cat;
    const struct {
        const char *fonte;
        QStringList usos;
    } casos[] = {
        // Lines streamed one by one: the alias is resolved across them.
        {"void f() { s << QStringLiteral(\"SELECT F.CONTA_CORRENTE, F.CGC X\");\n"
         " s << QStringLiteral(\"  FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :C\"); }",
         {"KORVA_MAT.FORNECEDOR", "KORVA_MAT.FORNECEDOR.CONTA_CORRENTE", "KORVA_MAT.FORNECEDOR.CGC",
          "KORVA_MAT.FORNECEDOR.CODIGO_FORNECEDOR"}},
        // The lines of a braced list join; an unqualified column may be any table's.
        {"void f() { q->SQL->SetText({QStringLiteral(\"SELECT NOME\"), QStringLiteral(\" FROM KORVA_FIN.BANCO\")}); }",
         {"KORVA_FIN.BANCO", "NOME"}},
        // The look-up routines' statement, from their literal arguments.
        {"void f() { v = BuscaValor(QStringLiteral(\"KORVA_FIS.EMPRESA\"), QStringLiteral(\"RAZAO_SOCIAL\"),"
         " QStringLiteral(\"CODIGO_EMPRESA\"), QString(), c); }",
         {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"}},
        // A raw literal reads whole; a variable's text stands where it is used, and .arg()
        // puts its values into the text.
        {"const char *k = R\"(SELECT T.VALOR V FROM KORVA_FIN.TITULO_PAGAR T WHERE %1)\";\n"
         "void f() { q(QString::fromLatin1(k).arg(QStringLiteral(\"T.DATA_BAIXA IS NULL\"))); }",
         {"KORVA_FIN.TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR.VALOR", "KORVA_FIN.TITULO_PAGAR.DATA_BAIXA"}},
        // A streamed line that is a statement of its own inside the one being built (a
        // derived table) belongs to it: the aliases of the other lines reach it.
        {"void f() { QStringList s; s << QStringLiteral(\"SELECT T.VALOR, PG.DOC\");\n"
         " s << QStringLiteral(\"  FROM KORVA_FIN.TITULO_PAGAR T\");\n"
         " s << QStringLiteral(\"  LEFT JOIN (SELECT P.SEQUENCIAL_TITULO_PAGAR, P.DOCUMENTO DOC FROM \"\n"
         "   \"KORVA_FIN.PAGAMENTO_TITULO P) PG ON PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\");\n"
         " s << QStringLiteral(\" WHERE T.OBSERVACAO_PAGFOR IS NULL\"); }",
         {"KORVA_FIN.TITULO_PAGAR", "KORVA_FIN.PAGAMENTO_TITULO", "KORVA_FIN.TITULO_PAGAR.VALOR",
          "KORVA_FIN.PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR", "KORVA_FIN.PAGAMENTO_TITULO.DOCUMENTO",
          "KORVA_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR.OBSERVACAO_PAGFOR"}},
        // A fragment kept in a variable and joined with +; a variable of another function is
        // not this one's; a column whose alias no table gives is reported as written.
        {"QString g() { const QString t = QStringLiteral(\"KORVA_FIN.BANCO\"); return t; }\n"
         "QString f() { const QString junta = QStringLiteral(\" KORVA_FIN.AGENCIA B\"),\n"
         "   fim = QStringLiteral(\" WHERE B.NOME = :N\");\n"
         " return QStringLiteral(\"SELECT B.CODIGO_BANCO, X.NOME FROM \") + t + QStringLiteral(\" JOIN\") + junta +\n"
         "        QStringLiteral(\" ON B.CODIGO_AGENCIA = 1\") + fim; }",
         {"KORVA_FIN.AGENCIA", "KORVA_FIN.AGENCIA.CODIGO_BANCO", "KORVA_FIN.AGENCIA.CODIGO_AGENCIA",
          "KORVA_FIN.AGENCIA.NOME", "X.NOME"}},
        // Sequences and package routines are objects; a select item's alias is no column.
        {"void f() { e(QStringLiteral(\"SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL,\"\n"
         " \" KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) PAGO FROM KORVA_FIN.TITULO_PAGAR T\")); }",
         {"KORVA_FIN.SQ_TITULO_PAGAR", "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", "KORVA_FIN.TITULO_PAGAR",
          "KORVA_FIN.TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR"}},
        // Lines added one by one to a query's SQL, in lower case: one statement, every
        // column read through its alias.
        {"void f() { q->SQL->Add(QStringLiteral(\"select i.*,\"));\n"
         " q->SQL->Add(QStringLiteral(\"substr(i.descricao_erro, 1, 250) descricao\"));\n"
         " q->SQL->Add(QStringLiteral(\"from korva_fis.inconsistencia_contabilizacao i\"));\n"
         " q->SQL->Add(QStringLiteral(\"order by i.data, i.especie\")); }",
         {"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO.DESCRICAO_ERRO",
          "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO.DATA", "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO.ESPECIE"}},
        // Mixed case with quoted aliases: the names are columns, the quoted ones titles.
        {"void f() { p->Query->SQL->Add(QStringLiteral(\"SELECT Nome \\\"Nome\\\", codigo_banco \\\"C\\\"\"));\n"
         " p->Query->SQL->Add(QStringLiteral(\"  FROM KORVA_FIN.Banco\"));\n"
         " p->Query->SQL->Add(QStringLiteral(\" WHERE Nome like :WordSearch\")); }",
         {"KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO"}},
        // A function of the file that writes SQL around the column it is handed: the column
        // is read where the function is called.
        {"QString Mes(const QString &Data) { return QStringLiteral(\"TO_CHAR(%1, 'MM')\").arg(Data); }\n"
         "QString f() { return QStringLiteral(\"SELECT %1 M FROM KORVA_FIN.TITULO_PAGAR T\")\n"
         "    .arg(Mes(QStringLiteral(\"T.DATA_VENCIMENTO\"))); }",
         {"KORVA_FIN.TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR.DATA_VENCIMENTO"}},
        // A table of the columns a statement writes, joined into it in a loop: every column
        // is read against the statement's table. A table of a grid's fields, joined into no
        // statement, names nothing.
        {"const char *const kColunas[] = {\"NOME\", \"CODIGO_BANCO\"};\n"
         "QString f()\n{\n QStringList c;\n for (const char *x : kColunas)\n  c << QString::fromLatin1(x);\n"
         " return QStringLiteral(\"INSERT INTO KORVA_FIN.BANCO (\") + c.join(QStringLiteral(\", \")) + QStringLiteral(\")\");\n}",
         {"KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO"}},
        // A list that is a function's answer, looped over where a statement whose table a
        // variable names is built.
        {"const char *const kTabela = \"KORVA_FIN.BANCO\";\n"
         "const QStringList &Colunas()\n{\n static const QStringList c{QStringLiteral(\"NOME\"), QStringLiteral(\"SIGLA\")};\n"
         " return c;\n}\n"
         "QString f()\n{\n const QString t = QString::fromLatin1(kTabela);\n QStringList n;\n"
         " for (const QString &x : Colunas())\n  n << x;\n"
         " return QStringLiteral(\"UPDATE %1 SET %2\").arg(t, n.join(QStringLiteral(\", \")));\n}",
         {"KORVA_FIN.BANCO", "NOME", "SIGLA"}},
        {"void f()\n{\n const std::pair<const char *, const char *> k[] = {{\"VALOR\", \"Valor\"}, {\"CIFRA\", \"M\"}};\n"
         " for (const auto &[a, b] : k)\n  g->AddColumn(a, b);\n q(QStringLiteral(\"SELECT 1 FROM KORVA_FIN.BANCO\"));\n}",
         {"KORVA_FIN.BANCO"}},
    };
    for (const auto &c : casos) {
        QStringList vistos;
        for (const Instrucao &ins : InstrucoesDe(QString::fromUtf8(c.fonte), QStringLiteral("t.cpp")))
            if (EhInstrucao(ins.Sql))
                for (const Uso &u : UsosDe(ins.Sql, cat))
                    vistos << u.Nome;
        QStringList esperados = c.usos;
        vistos.removeDuplicates();
        vistos.sort();
        esperados.sort();
        EXPECT_EQ(vistos, esperados) << c.fonte;
    }
}

} // namespace
