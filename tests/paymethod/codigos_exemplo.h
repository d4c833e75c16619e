#pragma once
// Published codes the payment-method tests type, read or decompose (where each comes
// from is told in test_codigo_barras.cpp), and the refusals the code entries show.
#include <QString>

namespace exemplo {
// Boletos: bar code and typed line of the same document.
inline const QString CodBarBB = QStringLiteral("00193373700000001000500940144816060680935031");
inline const QString LinhaBB = QStringLiteral("00190500954014481606906809350314337370000000100");
inline const QString CodBarBradesco = QStringLiteral("23799755200003700003381260007827139500006330");
inline const QString LinhaBradesco = QStringLiteral("23793381286000782713695000063305975520000370000");
inline const QString CodBarSantander = QStringLiteral("03394561400000178329632964000000000012520102");
inline const QString LinhaSantander = QStringLiteral("03399632906400000000600125201020456140000017832");
// A telephone bill (collection, modulus 11) and its typed line in four blocks.
inline const QString Telefone = QStringLiteral("84890000000404201622018060519042958603411122");
inline const QString LinhaTelefone = QStringLiteral("848900000002404201622015806051904292586034111220");
} // namespace exemplo

namespace recusa {
inline const QString QtdCodBar = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
inline const QString QtdLinha = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
inline const QString LetrasCodBar = QStringLiteral("Atenção! O Código de Barra deve conter somente números!");
inline const QString LetrasLinha = QStringLiteral("Atenção! A Linha Digitável deve conter somente números!");
inline const QString DvCodBar =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
inline const QString DvLinha =
    QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
inline const QString DvGeralLinha =
    QStringLiteral("Atenção! Linha Digitável Incorreta!\rDígito verificador geral da Linha Digitável não confere!");
inline const QString DvArrecadacao = QStringLiteral("Atenção! Dígito Verificador não confere!");
} // namespace recusa
