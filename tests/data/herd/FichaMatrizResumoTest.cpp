// The sow card's totals per sow (FichaMatrizResumo), from a list of sows or the card's group.
#include "MatrizesTeste.h"

#include "core/db/TabelasTemp.h"

namespace {

class FichaMatrizResumo : public TesteMatrizes {
protected:
    QVariant total(int m, const QString& coluna) {
        return valor(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + RetornaTabelaTemp(QStringLiteral("FichaMatrizResumo")) +
                     QStringLiteral(" WHERE cdMatriz = ") + s(m));
    }
    int linhas() { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("FichaMatrizResumo"))).toInt(); }
};

TEST_F(FichaMatrizResumo, TotaisPorMatriz) {
    const int semCobertura = matriz(QStringLiteral("F0"), QLatin1Char('V'), 0);
    // a gilt served twice, 5 days apart, in her first covered cycle
    const int duas = matriz(QStringLiteral("F2"), QLatin1Char('G'), 1);
    r.InsereCobertura(duas, 1, hoje(-40));
    r.InsereCobertura(duas, 1, hoje(-35));
    const int uma = gestante(QStringLiteral("F1"), 30);
    // a full cycle with a partial weaning before the final one
    const int ciclo = matriz(QStringLiteral("FC"), QLatin1Char('V'), 1);
    const int c = r.InsereCobertura(ciclo, 1, hoje(-160));
    parto(ciclo, c, 1, hoje(-45), 12);
    r.InsereDesmame(ciclo, c, 1, hoje(-30), 2, true);
    const int final = r.InsereDesmame(ciclo, c, 1, hoje(-24), 9);
    r.Executa(QStringLiteral("UPDATE emrDesmame SET nuMorto = 1 WHERE cdDesmame = ") + s(final));

    mrSQLFirebird.PreencheFichaMatrizResumo(q, QStringLiteral("%1,%2,%3,%4").arg(semCobertura).arg(duas).arg(uma).arg(ciclo));
    EXPECT_EQ(linhas(), 4);

    for (const char* coluna : {"TotalPartos", "TotalLeitoes", "TotalDesmames", "SomaDNPPrimeiroCiclo", "DiasGestacao", "DiasLactacao", "SomaDNP"}) {
        SCOPED_TRACE(coluna);
        EXPECT_EQ(total(semCobertura, QLatin1String(coluna)).toDouble(), 0);
        EXPECT_FALSE(total(semCobertura, QLatin1String(coluna)).isNull());
    }
    EXPECT_TRUE(total(semCobertura, QStringLiteral("TotalDesmamados")).isNull());

    EXPECT_EQ(total(duas, QStringLiteral("SomaDNPPrimeiroCiclo")).toInt(), 5);
    EXPECT_EQ(total(duas, QStringLiteral("SomaDNP")).toInt(), 5);
    EXPECT_EQ(total(uma, QStringLiteral("SomaDNPPrimeiroCiclo")).toInt(), 0);

    EXPECT_EQ(total(ciclo, QStringLiteral("TotalPartos")).toInt(), 1);  // not once per weaning
    EXPECT_EQ(total(ciclo, QStringLiteral("TotalLeitoes")).toInt(), 12);
    EXPECT_EQ(total(ciclo, QStringLiteral("TotalDesmames")).toInt(), 1);
    EXPECT_EQ(total(ciclo, QStringLiteral("TotalDesmamados")).toInt(), 11);
    EXPECT_EQ(total(ciclo, QStringLiteral("TotalMortes")).toInt(), 1);
    EXPECT_DOUBLE_EQ(total(ciclo, QStringLiteral("DiasGestacao")).toDouble(), 115);
    EXPECT_DOUBLE_EQ(total(ciclo, QStringLiteral("DiasLactacao")).toDouble(), 21);
    EXPECT_EQ(total(ciclo, QStringLiteral("dtUltimaOperacaoAtiva")).toDate(), hoje(-24));

    // a new fill holds only the sows asked for
    mrSQLFirebird.PreencheFichaMatrizResumo(q, s(ciclo));
    EXPECT_EQ(linhas(), 1);
}

// Days from the previous weaning to the cycle's last covering come from CobRel as the card
// fills it; days from the last covering to a cull count even when she was never weaned.
TEST_F(FichaMatrizResumo, IntervalosDaCobRelEDaSaida) {
    const int m = matriz(QStringLiteral("FI"), QLatin1Char('G'), 2);
    const int c1 = r.InsereCobertura(m, 1, hoje(-200));
    parto(m, c1, 1, hoje(-85), 10);
    r.InsereDesmame(m, c1, 1, hoje(-64), 10);
    const int c2 = r.InsereCobertura(m, 2, hoje(-57));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, Ciclo, CicloInicial, cdUltimaCobCiclo, dtUltimaCobCiclo, dtDesmameAnterior) "
                             "VALUES (1, %2, 2, 1, %3, '%4', '%5')")
                  .arg(RetornaTabelaTemp(QStringLiteral("CobRel")))
                  .arg(m)
                  .arg(c2)
                  .arg(hoje(-57).toString(Qt::ISODate), hoje(-64).toString(Qt::ISODate)));
    const int descartada = gestante(QStringLiteral("FD"), 40);
    r.InsereOcorrencia(descartada, 2, hoje(-10));

    // the card's group, as the sow card passes it
    for (int k : {m, descartada})
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, %1, 1, 'X', 0)").arg(k));
    mrSQLFirebird.PreencheFichaMatrizResumo(q, QStringLiteral("SELECT cdMatriz FROM emrGrupoFichaMatriz"));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(total(m, QStringLiteral("SomaIDCEfetivo")).toInt(), 7);
    EXPECT_EQ(total(descartada, QStringLiteral("SomaDNPSaida")).toInt(), 30);
    EXPECT_EQ(total(descartada, QStringLiteral("SomaDNP")).toInt(), 30);
    EXPECT_EQ(total(descartada, QStringLiteral("dtMinOcorrencia")).toDate(), hoje(-10));
}

// Only the farm's group reaches the statement: text added to the group's name changes nothing.
TEST_F(FichaMatrizResumo, GrupoPeloNomeSemOTextoDoChamador) {
    const int noGrupo = gestante(QStringLiteral("FG"), 40);
    const int fora = gestante(QStringLiteral("FF"), 40);
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (IDREGISTRO, cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (1, %1, 1, 'X', 0)").arg(noGrupo));
    // a clause the database would refuse, and one that would widen the list
    ASSERT_NO_THROW(mrSQLFirebird.PreencheFichaMatrizResumo(q, QStringLiteral("SELECT cdMatriz FROM emrGrupoFichaMatriz WHERE semColuna = 1")));
    EXPECT_EQ(linhas(), 1);
    mrSQLFirebird.PreencheFichaMatrizResumo(q, QStringLiteral("SELECT cdMatriz FROM emrGrupoFichaMatriz UNION SELECT %1 FROM rdb$database").arg(fora));
    EXPECT_EQ(linhas(), 1);
    EXPECT_TRUE(total(noGrupo, QStringLiteral("cdMatriz")).isValid());
}

}  // namespace
