// Headings made from column names: a Portuguese word, never the name itself.
#include "core/text/TituloCampo.h"

#include <gtest/gtest.h>

namespace {

struct TCasoTitulo {
    const char* campo;
    const char* titulo;
};

class TituloPadrao : public ::testing::TestWithParam<TCasoTitulo> {};

// Beyond the exact title, the result must not pass for a column name when compared with its own
// field. "Codigo" giving "Código" shows that an accent is enough to tell them apart.
TEST_P(TituloPadrao, PalavraEmPortugues) {
    const TCasoTitulo& c = GetParam();
    const QString t = TituloPadraoCampo(QString::fromUtf8(c.campo));
    EXPECT_EQ(t, QString::fromUtf8(c.titulo));
    EXPECT_FALSE(PareceNomeDeCampo(t, QString::fromUtf8(c.campo))) << c.campo;
}

// Prefixes count in either case, so cdRaca and CDRACA give the same title. "m.cdSala" loses the
// part up to the dot, "PesoLeitegada" is split at its capital, and "nuCiclos" becomes a bare
// singular.
INSTANTIATE_TEST_SUITE_P(Campos, TituloPadrao,
                         ::testing::Values(TCasoTitulo{"cdRaca", "Código da raça"}, TCasoTitulo{"CDRACA", "Código da raça"},
                                           TCasoTitulo{"nmRaca", "Nome da raça"}, TCasoTitulo{"FLSITUACAO", "Situação"},
                                           TCasoTitulo{"flSituacao", "Situação"}, TCasoTitulo{"dtCobertura", "Data da cobertura"},
                                           TCasoTitulo{"cdMatriz", "Código da matriz"}, TCasoTitulo{"nmEntidade", "Nome da entidade"},
                                           TCasoTitulo{"qtLeitoes", "Quantidade de leitões"}, TCasoTitulo{"Id1", "Identificação"},
                                           TCasoTitulo{"m.cdSala", "Código da sala"}, TCasoTitulo{"PesoLeitegada", "Peso leitegada"},
                                           TCasoTitulo{"Codigo", "Código"}, TCasoTitulo{"nuCiclos", "Ciclo"},
                                           TCasoTitulo{"dtEntrada", "Data da entrada"}, TCasoTitulo{"DTSAIDA", "Data da saída"}),
                         [](const ::testing::TestParamInfo<TCasoTitulo>& i) {
                             // gtest rejects other characters in a test name, so "m.cdSala"
                             // becomes "m_cdSala".
                             std::string n = i.param.campo;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(TituloCampo, ReconheceNomesDeColunaESoEles) {
    // An empty caption counts as a column name too.
    for (const char* nome : {"CDRACA", "FLSITUACAO", "cdRaca", "nmEntidade", "dtCobertura", "qtLeitoes", "NUCICLOS", ""})
        EXPECT_TRUE(PareceNomeDeCampo(QString::fromUtf8(nome))) << nome;
    // "Fluxo" begins with the letters of a prefix, yet is a word, so the prefix alone must not
    // decide. "Dias" is accepted here and refused below only because its field is given.
    for (const char* palavra : {"Código", "Nome", "Situação", "Raça", "Data de entrada", "Ciclo", "Dias", "Fluxo", "Tipo", "Qtde"})
        EXPECT_FALSE(PareceNomeDeCampo(QString::fromUtf8(palavra))) << palavra;
    // A caption that repeats its field's name is no caption.
    EXPECT_TRUE(PareceNomeDeCampo(QStringLiteral("Dias"), QStringLiteral("dias")));
}

}  // namespace
