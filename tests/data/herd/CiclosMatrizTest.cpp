// Sow cycle data: one cycle of every sow in a work table, the per-sow farrowing summary and
// the gilts' expected heats.
#include "MatrizesTeste.h"

namespace {

class CiclosMatriz : public TesteMatrizes {
protected:
    // The sow's row of the cycle table; empty field list when she has none.
    QVariant celula(const QString& tabela, int m, const QString& coluna) {
        return valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE CDMATRIZ = ") + s(m));
    }
    int linhas(const QString& tabela, int m) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE CDMATRIZ = ") + s(m)).toInt();
    }
};

// A sow through three cycles: the third farrowed from 22:00 to 03:00 the next day, the second
// weaned in two partial weanings.
TEST_F(CiclosMatriz, DeslocamentoEscolheOCicloContandoDoUltimo) {
    const int m = matriz(QStringLiteral("C3"), QLatin1Char('L'), 3);
    const QDate d = hoje(-500);
    const int c1 = r.InsereCobertura(m, 1, d);
    parto(m, c1, 1, d.addDays(114), 10);
    r.InsereDesmame(m, c1, 1, d.addDays(135), 9);
    const int c2 = r.InsereCobertura(m, 2, d.addDays(140));
    parto(m, c2, 2, d.addDays(254), 12);
    const int d2a = r.InsereDesmame(m, c2, 2, d.addDays(270), 3, true);
    const int d2b = r.InsereDesmame(m, c2, 2, d.addDays(275), 4, true);
    r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = 20 WHERE cdDesmame = ") + s(d2a));
    r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = 26 WHERE cdDesmame = ") + s(d2b));
    const int c3 = r.InsereCobertura(m, 3, d.addDays(290));
    const int p3 = parto(m, c3, 3, d.addDays(404), 14);
    r.Executa(QStringLiteral("UPDATE emrParto SET dtFimParto = dtInicioParto + 1, HoraInicioParto = '1899-12-30 22:00:00', "
                             "HoraFimParto = '1899-12-30 03:00:00' WHERE cdParto = ") + s(p3));

    struct Caso {
        int deslocamento, ciclo, vivos;
    };
    for (const Caso c : {Caso{0, 3, 14}, Caso{1, 2, 12}, Caso{2, 1, 10}}) {
        SCOPED_TRACE(c.deslocamento);
        const QString t = mrSQLFirebird.PreencheCiclosMatriz(c.deslocamento, QLatin1Char('C'));
        ASSERT_EQ(linhas(t, m), 1);
        EXPECT_EQ(celula(t, m, QStringLiteral("CICLOMATRIZ")).toInt(), c.ciclo);
        EXPECT_EQ(celula(t, m, QStringLiteral("VIVOS")).toInt(), c.vivos);
        EXPECT_EQ(celula(t, m, QStringLiteral("MACHO")).toString(), QStringLiteral("R01"));
    }
    EXPECT_EQ(linhas(mrSQLFirebird.PreencheCiclosMatriz(3, QLatin1Char('C')), m), 0);

    const QString t0 = mrSQLFirebird.PreencheCiclosMatriz(0, QLatin1Char('C'));
    EXPECT_EQ(celula(t0, m, QStringLiteral("DURACAOPARTO")).toString(), QStringLiteral("05:00"));
    EXPECT_EQ(celula(t0, m, QStringLiteral("TOTALPARTOS")).toInt(), 1);
    EXPECT_NEAR(celula(t0, m, QStringLiteral("PERIODOGESTACAO")).toDouble(), 114, 1e-9);

    const QString t1 = mrSQLFirebird.PreencheCiclosMatriz(1, QLatin1Char('C'));
    EXPECT_EQ(celula(t1, m, QStringLiteral("DESMAMADOS")).toInt(), 7);
    EXPECT_NEAR(celula(t1, m, QStringLiteral("PESOLEITEGADADESM")).toDouble(), 46, 1e-9);
    EXPECT_NEAR(celula(t1, m, QStringLiteral("PESODESMAME")).toDouble(), 46.0 / 7, 1e-9);
    EXPECT_EQ(celula(t1, m, QStringLiteral("DATADESMAME")).toDate(), d.addDays(275));
    EXPECT_NEAR(celula(t1, m, QStringLiteral("PERIODOLACTACAO")).toDouble(), 21, 1e-9);
    EXPECT_TRUE(celula(t1, m, QStringLiteral("DURACAOPARTO")).isNull());  // no hours typed
}

// Mode 'C' takes the latest covered cycle, mode 'P' the latest farrowed one; each fill
// replaces what an earlier fill of the same table left.
TEST_F(CiclosMatriz, ModoCoberturaEModoParto) {
    const int m = matriz(QStringLiteral("CP"), QLatin1Char('G'), 2);
    const int c1 = r.InsereCobertura(m, 1, hoje(-200));
    parto(m, c1, 1, hoje(-86), 11);
    r.InsereDesmame(m, c1, 1, hoje(-60), 11);
    r.InsereCobertura(m, 2, hoje(-55));

    const QString t = mrSQLFirebird.PreencheCiclosMatriz(0, QLatin1Char('C'));
    ASSERT_EQ(linhas(t, m), 1);
    EXPECT_EQ(celula(t, m, QStringLiteral("CICLOMATRIZ")).toInt(), 2);
    EXPECT_EQ(celula(t, m, QStringLiteral("DATACOBERTURA")).toDate(), hoje(-55));
    for (const char* coluna : {"VIVOS", "DATAPARTO", "NATIMORTOS", "DESMAMADOS", "DATADESMAME", "DURACAOPARTO"}) {
        SCOPED_TRACE(coluna);
        EXPECT_TRUE(celula(t, m, QLatin1String(coluna)).isNull());
    }
    EXPECT_EQ(celula(t, m, QStringLiteral("TOTALPARTOS")).toInt(), 0);

    // the same table filled by farrowing: one row per sow, the farrowed cycle's
    EXPECT_EQ(mrSQLFirebird.PreencheCiclosMatriz(0, QLatin1Char('P')), t);
    ASSERT_EQ(linhas(t, m), 1);
    EXPECT_EQ(celula(t, m, QStringLiteral("CICLOMATRIZ")).toInt(), 1);
    EXPECT_EQ(celula(t, m, QStringLiteral("VIVOS")).toInt(), 11);
    const int total = valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT CDMATRIZ) FROM ") + t).toInt(), total);
    mrSQLFirebird.PreencheCiclosMatriz(0, QLatin1Char('P'));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), total);
}

// Sow 101 of the farm: coverings 20/02 and 10/07 + 01/08/2024, farrowings 14/06 and 23/11,
// weanings 05/07 (136 days after covering) and 14/12 (135 days).
TEST_F(CiclosMatriz, ResumoDePartosIntervaloMedioEPartosPorAno) {
    mrSQLFirebird.RetornaResumoPartosMatriz(q, s(r.M1), QStringLiteral("A"));
    ASSERT_TRUE(localiza(q, r.M1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Partos")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Vivos")).AsInteger(), 25);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Desmamados")).AsInteger(), 21);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("Media")).AsFloat(), (136 + 135) / 2.0, 1e-9);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PFAAux")).AsFloat(), 365.25 / 135.5, 1e-9);
    EXPECT_EQ(q.FieldByName(QStringLiteral("PFA")).AsString().trimmed(), QStringLiteral("2,70"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString(), QStringLiteral("Vazia"));

    // covered, never farrowed: no interval, no farrowings per year
    mrSQLFirebird.RetornaResumoPartosMatriz(q, s(r.M3), {});
    ASSERT_TRUE(localiza(q, r.M3));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Media")).AsFloat(), 0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("PFA")).IsNull());

    // the situation list filters; every sow when no code is given
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D' WHERE cdMatriz = ") + s(r.M3));
    mrSQLFirebird.RetornaResumoPartosMatriz(q, {}, QStringLiteral("A','M"));
    EXPECT_TRUE(localiza(q, r.M1));
    EXPECT_FALSE(localiza(q, r.M3));
    EXPECT_FALSE(localiza(q, r.M201));  // another farm
    mrSQLFirebird.RetornaResumoPartosMatriz(q, {}, QStringLiteral("A','D"));
    EXPECT_TRUE(localiza(q, r.M3));
}

TEST_F(CiclosMatriz, CiosPrevistosDasLeitoas) {
    const int duas = matriz(QStringLiteral("L2C"), QLatin1Char('V'), 0);
    // heats 20 days apart, the last 40 days ago: the third is due 21 days after it; dates kept
    // relative to today, as the gilt without heats is forecast at her entry 400 days ago
    const QDate ultimo = hoje(-40);
    r.InsereOcorrencia(duas, 5, ultimo.addDays(-20));
    r.InsereOcorrencia(duas, 5, ultimo);
    const int nenhuma = matriz(QStringLiteral("L0C"), QLatin1Char('V'), 0);
    const int porca = matriz(QStringLiteral("P1"), QLatin1Char('V'), 1);  // not a gilt

    mrSQLFirebird.RetornaCiosPrevistos(q, {}, {}, {}, 0, 0);
    EXPECT_FALSE(localiza(q, porca));
    ASSERT_TRUE(localiza(q, duas));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Cios")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CioPrevisto")).AsString().trimmed(), QStringLiteral("Terceiro"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataPrevisao")).AsDate(), ultimo.addDays(21));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataOcorrencia")).AsDate(), ultimo);
    ASSERT_TRUE(localiza(q, nenhuma));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CioPrevisto")).AsString().trimmed(), QStringLiteral("Primeiro"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataPrevisao")).AsDate(), hoje(-400));  // her entry

    // heat numbers and the forecast window
    mrSQLFirebird.RetornaCiosPrevistos(q, QStringLiteral("3"), {}, {}, 0, 0);
    EXPECT_EQ(minhas(q), std::vector<int>{duas});
    mrSQLFirebird.RetornaCiosPrevistos(q, {}, ultimo.addDays(21), ultimo.addDays(21), 0, 0);
    EXPECT_EQ(minhas(q), std::vector<int>{duas});
    mrSQLFirebird.RetornaCiosPrevistos(q, {}, ultimo.addDays(22), {}, 0, 0);
    EXPECT_TRUE(minhas(q).empty());
}

}  // namespace
