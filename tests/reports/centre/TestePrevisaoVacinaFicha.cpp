// The sow card's vaccination forecast asks for the situations and the reference date of the
// sow's state, read from her own records on the herd fixture.
#include "reports/centre/PrevisaoVacinaFicha.h"

#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

namespace {

TEST(PrevisaoVacinaFicha, SituacoesEReferenciaPeloEstadoDaMatriz) {
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    const QDate nascimento(2025, 1, 10);
    const int m = r.InsereMatriz(QStringLiteral("V901"), QDate(2025, 6, 1));
    r.InsereCobertura(m, 1, QDate(2026, 2, 1));
    const int cob = r.InsereCobertura(m, 1, QDate(2026, 2, 22));
    TPrevisaoVacinaFicha p = SituacoesPrevisaoVacinaFicha(r.Conexao(), m, QStringLiteral(" Gestante "), "1", nascimento);
    EXPECT_EQ(p.situacoes, (QStringList{"G", "G1"}));
    EXPECT_EQ(p.referencia, QDate(2026, 2, 22));
    EXPECT_EQ(ListaSituacoesSQL(p.situacoes), QStringLiteral("'G','G1'"));
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), m, QStringLiteral("Gestante"), "2", nascimento);
    EXPECT_EQ(p.situacoes, QStringList{"G"});
    r.InserePartos(m, cob, 1, QDate(2026, 6, 16), 12);
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), m, QStringLiteral("Lactante"), "1", nascimento);
    EXPECT_EQ(p.situacoes, QStringList{"L"});
    EXPECT_EQ(p.referencia, QDate(2026, 6, 16));
    // Empty without weaning or occurrence: her birth, and a gilt never covered is "M".
    const int marra = r.InsereMatriz(QStringLiteral("V902"), QDate(2025, 6, 1));
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), marra, QStringLiteral("Vazia"), "0", nascimento);
    EXPECT_EQ(p.situacoes, QStringList{"M"});
    EXPECT_EQ(p.referencia, nascimento);
    // An occurrence of kind 5 does not count; another one does.
    r.InsereOcorrencia(marra, 5, QDate(2026, 3, 1));
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), marra, QStringLiteral("Vazia"), "1", nascimento);
    EXPECT_EQ(p.referencia, nascimento);
    r.InsereOcorrencia(marra, 2, QDate(2026, 3, 5));
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), marra, QStringLiteral("Vazia"), "1", nascimento);
    EXPECT_EQ(p.situacoes, QStringList{"V"});
    EXPECT_EQ(p.referencia, QDate(2026, 3, 5));
    // Any other state: nothing.
    p = SituacoesPrevisaoVacinaFicha(r.Conexao(), m, QStringLiteral("Descartada"), "1", nascimento);
    EXPECT_TRUE(p.situacoes.isEmpty());
    EXPECT_FALSE(p.referencia.isValid());
}

}  // namespace
