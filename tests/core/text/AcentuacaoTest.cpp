// Portuguese words missing their accent: the checker over the issue's own texts, then every
// row of the program's message tables.
#include "support/Acentuacao.h"

#include <gtest/gtest.h>

namespace {

struct TCasoAcento {
    const char* texto;
    QStringList faltando;  // as the checker names them
};

TEST(Acentuacao, AchaPalavrasSemAcentoENaoAsCertas) {
    const TDicionarioAcentos d = DicionarioDoPrograma();
    const TCasoAcento casos[] = {
        {" Quais sao as fases/instalaçoes de manejo existentes na sua granja? ",
         {QStringLiteral("sao (são)"), QStringLiteral("instalaçoes (instalações)")}},
        {"&Terminaçao", {QStringLiteral("Terminaçao (terminação)")}},
        {"Pendencias do manejo", {QStringLiteral("Pendencias (pendências)")}},
        {"é aqui que voce confirma o pagamento", {QStringLiteral("voce (você)")}},
        {"ATENÇAO", {QStringLiteral("ATENÇAO (atenção)")}},
        {"Movimentaçao de Leitao", {QStringLiteral("Movimentaçao (movimentação)"), QStringLiteral("Leitao (leitão)")}},
        // written right, or a word that is right both ways
        {" Quais são as fases/instalações de manejo existentes na sua granja? ", {}},
        {"ATENÇÃO: você está na Terminação", {}},
        {"Esta granja pode ter um numero de cópia", {}},
        {"Código da raça", {}},
    };
    for (const TCasoAcento& c : casos) EXPECT_EQ(d.FaltaAcento(QString::fromUtf8(c.texto)), c.faltando) << c.texto;
}

TEST(Acentuacao, TabelaDeMensagensEscritaComAcentos) {
    const TDicionarioAcentos d = DicionarioDoPrograma();
    ASSERT_GT(TabelaMensagens().size(), 500);
    ASSERT_GT(d.Tamanho(), 150);
    QStringList faltas;
    for (const TLinhaMensagem& l : TabelaMensagens())
        for (const QString& f : d.FaltaAcento(QString::fromUtf8(l.texto))) faltas << QString::fromLatin1(l.variavel) + QStringLiteral(": ") + f;
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
