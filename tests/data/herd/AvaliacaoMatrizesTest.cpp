// The sow evaluation report over the cycle tables: lifetime and last-three-cycle means, the
// yearly figures from the mean cycle, the ranking, the bounds and the pre-culling note.
#include "TesteRebanhoBase.h"
#include "core/util/Excecoes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// One reproductive cycle given as lengths in days instead of dates, so that matriz can chain
// cycles. The defaults add up to 115 + 21 + 5 = 141 days.
struct Ciclo {
    // The tests fill these by position, as in {12, 10}, so the order of the fields matters.
    int vivos = 12, desmamados = 10;
    int gestacao = 115, lactacao = 21, intervalo = 5;  // days covering-farrowing, farrowing-weaning, weaning-next covering
    int natimortos = 0;
    // False leaves the cycle open after farrowing, with no weaning record.
    bool desmama = true;
};

class AvaliacaoMatrizes : public TTesteRebanho {
protected:
    // A sow entering on the date with her cycles one after another from that day on.
    int matriz(const QString& id, const std::vector<Ciclo>& ciclos, QDate d = QDate(2023, 1, 10)) {
        const int m = r.InsereMatriz(id, d);
        int n = 0;
        for (const Ciclo& c : ciclos) {
            ++n;
            // The date d runs through the whole chain. With the defaults, a covering on 10 January
            // 2023 farrows on 5 May, weans on 26 May and is followed by the next covering on 31
            // May.
            const int cob = r.InsereCobertura(m, n, d);
            d = d.addDays(c.gestacao);
            const int parto = r.InserePartos(m, cob, n, d, c.vivos);
            if (c.natimortos) r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = %1 WHERE cdParto = %2").arg(c.natimortos).arg(parto));
            // Stops after the farrowing, so cycles listed after an unweaned one are not created.
            // The open cycle itself is already counted in n.
            if (!c.desmama) break;
            d = d.addDays(c.lactacao);
            r.InsereDesmame(m, cob, n, d, c.desmamados);
            // The interval matters only if another cycle follows; after the last one there is no
            // covering to end it.
            d = d.addDays(c.intervalo);
        }
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1 WHERE cdMatriz = %2").arg(n).arg(m));
        return m;
    }
    // The filter is taken by value, so the sow list set here does not reach the caller's copy,
    // which can be adjusted and used again. The list confines the report to the sows of the test.
    void abre(TmrCustomSQL::TFiltroAvaliacaoMatrizes f, const std::vector<int>& matrizes) {
        QStringList l;
        for (int m : matrizes) l << QString::number(m);
        f.matrizes = l.join(QLatin1Char(','));
        mrSQLFirebird.RetornaAvaliacaoMatrizes(q, f);
    }
    // Leaves the cursor on the sow's row, where campo and nulo then read. With more than one sow
    // in the report it must be called before them.
    bool vai(int m) {
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("cdMatriz")).AsInteger() == m) return true;
        return false;
    }
    double campo(const char* nome) { return q.FieldByName(QLatin1String(nome)).AsFloat(); }
    bool nulo(const char* nome) { return q.FieldByName(QLatin1String(nome)).IsNull(); }
};

TEST_F(AvaliacaoMatrizes, UltimosTresCiclosEMatrizSemParto) {
    const int a = matriz(QStringLiteral("301"), {{12, 10}, {0, 0}, {10, 9}});
    const int b = r.InsereMatriz(QStringLiteral("302"), QDate(2024, 1, 10));
    abre({}, {a, b});
    ASSERT_EQ(q.RecordCount(), 2);

    ASSERT_TRUE(vai(a));
    EXPECT_DOUBLE_EQ(campo("VivosUltimos3"), 11.0);  // the cycle with none born alive does not count
    // The lifetime mean does divide by all three cycles: 12 + 0 + 10 over 3, against 22 over 2 for
    // the last three.
    EXPECT_NEAR(campo("Vivos"), 22.0 / 3, 1e-9);
    // The numbered columns count back from the latest cycle, so Ciclo1 is the third cycle, with
    // its 10 born alive.
    EXPECT_DOUBLE_EQ(campo("Ciclo1"), 3);
    EXPECT_DOUBLE_EQ(campo("Vivos1"), 10);

    // A sow that never farrowed keeps her row, with NULL weaning figures and 0 farrowings a year
    // instead of a division error.
    ASSERT_TRUE(vai(b));
    EXPECT_EQ(campo("Vivos"), 0);
    EXPECT_TRUE(nulo("Desmamados"));
    EXPECT_TRUE(nulo("PeriodoLactacao"));
    EXPECT_EQ(campo("PFA"), 0);
}

TEST_F(AvaliacaoMatrizes, PartosPorAnoDoCicloMedio) {
    // gestation 115 and 116, lactation 21 and 21, 0 and 19 non-productive days: a mean cycle of
    // 115.5 + 21 + 9.5 = 146 days
    Ciclo c1{12, 10};
    // Only this interval counts, since the second cycle has no covering after it: 19 days over two
    // farrowings give 9.5.
    c1.intervalo = 19;
    Ciclo c2{12, 11};
    c2.gestacao = 116;
    const int m = matriz(QStringLiteral("310"), {c1, c2});
    abre({}, {m});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(campo("dnpPorParto"), 9.5);
    // About 2.50 farrowings a year. The means of 12 born alive and 10.5 weaned are multiplied by
    // it, giving roughly 30.0 and 26.3.
    const double pfa = 365.25 / 146.0;
    EXPECT_NEAR(campo("PFA"), pfa, 1e-9);
    EXPECT_NEAR(campo("VFA"), 12 * pfa, 1e-9);
    EXPECT_NEAR(campo("DFA"), 10.5 * pfa, 1e-9);
}

TEST_F(AvaliacaoMatrizes, VinteMaioresVFAComDesempate) {
    struct Esperada {
        int cd, vivos, desmamados;
        QString id;
    };
    std::vector<Esperada> todas;
    std::vector<int> codigos;
    for (int i = 0; i < 22; ++i) {
        // Pairs share a value: 0 and 1 give 8, 20 and 21 give 18. All the sows have equal cycle
        // lengths, so the yearly born alive rank as the born alive do.
        const int vivos = 8 + i / 2;
        // pairs share the born alive; the weaned break the tie, except in the last pair
        const int desm = i >= 20 ? vivos - 1 : vivos - 1 - (i % 2);
        // 7 and 22 have no common factor, so the 22 identifications are distinct. The last pair
        // gets 408 and 415 and, being tied on both figures, is ordered by them.
        const QString id = QString::number(400 + (i * 7) % 22);  // identification order unlike insertion order
        const int m = matriz(id, {{vivos, desm}});
        todas.push_back({m, vivos, desm, id});
        codigos.push_back(m);
    }
    // States the expected ranking independently of the report's SQL. Identifications are compared
    // as text, which matches numeric order here because they all have three digits.
    std::sort(todas.begin(), todas.end(), [](const Esperada& x, const Esperada& y) {
        if (x.vivos != y.vivos) return x.vivos > y.vivos;
        if (x.desmamados != y.desmamados) return x.desmamados > y.desmamados;
        return x.id < y.id;
    });
    TmrCustomSQL::TFiltroAvaliacaoMatrizes f;
    // Two fewer than the sows created, so the pair with 8 born alive must drop out.
    f.limiteLinhas = 20;
    f.ordem = 2;
    f.descendente = true;
    abre(f, codigos);
    std::vector<int> obtidas, esperadas;
    for (q.First(); !q.Eof(); q.Next()) obtidas.push_back(static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger()));
    for (int i = 0; i < 20; ++i) esperadas.push_back(todas[i].cd);
    // Compares the sequence too, so a wrong tie-break fails even when the right 20 sows come back.
    EXPECT_EQ(obtidas, esperadas);
}

TEST_F(AvaliacaoMatrizes, LimitesPorCiclosOuPorDiasDesdeAUltimaOperacao) {
    const int a = matriz(QStringLiteral("320"), {{12, 10}, {11, 10}});
    const int b = matriz(QStringLiteral("321"), {{12, 10}});
    r.InsereResumoMatriz(a, 0, 0, 2);
    r.InsereResumoMatriz(b, 0, 0, 1);
    // Set relative to the current date, so the distances of 30 and 5 days hold whenever the test
    // runs.
    r.Executa(QStringLiteral("UPDATE econResumoMatriz SET DataUltimaOperacao = CURRENT_DATE - 30 WHERE cdMatriz = %1").arg(a));
    r.Executa(QStringLiteral("UPDATE econResumoMatriz SET DataUltimaOperacao = CURRENT_DATE - 5 WHERE cdMatriz = %1").arg(b));

    TmrCustomSQL::TFiltroAvaliacaoMatrizes f;
    // The bound is inclusive: the sow with two cycles stays and the one with a single cycle goes.
    f.limiteInferior = QStringLiteral("2");  // cycles, without a state
    abre(f, {a, b});
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(vai(a));

    f.estado = QStringLiteral("V");  // with a state: days since the last operation
    f.limiteInferior = QStringLiteral("3");
    // The same bound fields now mean days: 5 lies within 3 to 10, 30 does not.
    f.limiteSuperior = QStringLiteral("10");
    abre(f, {a, b});
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(vai(b));

    // The bounds are text, so one that is not a plain number must be refused with an exception.
    f.limiteSuperior = QStringLiteral("10 OR 1=1");
    EXPECT_THROW(abre(f, {a, b}), EvdErro);
}

TEST_F(AvaliacaoMatrizes, NatimortosDosUltimosTresPelosCiclosComValor) {
    Ciclo c1, c2, c3;
    c1.natimortos = 4;
    c3.natimortos = 2;
    const int m = matriz(QStringLiteral("330"), {c1, c2, c3});
    abre({}, {m});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(campo("NatimortosUltimos3"), 2.0);  // 6 over the three cycles, a 0 counting as one
    // Despite its name, this column gives the number of cycles with a value, 3, not the 6
    // stillborn.
    EXPECT_EQ(campo("SomaNatimortos"), 3);
    EXPECT_DOUBLE_EQ(campo("MumificadosUltimos3"), 0.0);
}

TEST_F(AvaliacaoMatrizes, DuasNotasDePreDescarteMostramAUltima) {
    const int m = matriz(QStringLiteral("340"), {{12, 10}});
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flPreDescarte = 'S' WHERE cdMatriz = %1").arg(m));
    const int o1 = r.InsereOcorrencia(m, 9, QDate(2024, 3, 1));
    const int o2 = r.InsereOcorrencia(m, 9, QDate(2024, 4, 1));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET Obs = 'PRIMEIRA' WHERE cdOcorrencia = %1").arg(o1));
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET Obs = 'SEGUNDA' WHERE cdOcorrencia = %1").arg(o2));
    abre({}, {m});
    // Two notes must not double the sow's row.
    ASSERT_EQ(q.RecordCount(), 1);
    const QString nota = q.FieldByName(QStringLiteral("InfoPreDescarte")).AsString();
    // Only the two ends of the text are checked; what stands between the prefix and the note is
    // left open.
    EXPECT_TRUE(nota.startsWith(QStringLiteral("PRÉ-DESCARTE - "))) << nota.toStdString();
    EXPECT_TRUE(nota.endsWith(QStringLiteral(" - SEGUNDA"))) << nota.toStdString();
}

TEST_F(AvaliacaoMatrizes, SomaDNPPorMatriz) {
    Ciclo c1;
    c1.intervalo = 8;
    Ciclo c2;
    c2.desmama = false;  // farrowed again, not yet weaned
    const int duas = matriz(QStringLiteral("350"), {c1, c2});
    const int uma = matriz(QStringLiteral("351"), {Ciclo{}});
    // Covered but never farrowed: she must still have a row, since m.at throws when the key is
    // missing.
    const int semParto = r.InsereMatriz(QStringLiteral("352"), QDate(2024, 1, 10));
    r.InsereCobertura(semParto, 1, QDate(2024, 2, 1));
    TvdQuery s(&r.Conexao());
    // The returned text goes straight after FROM and receives an alias, so it must form a table
    // expression by itself.
    s.SQL() << QStringLiteral("SELECT cdMatriz, TotalDNP, SomaDiasDNP FROM ") + TmrCustomSQL::RetornaSomaDNP() +
                   QStringLiteral(" AS DNP ORDER BY cdMatriz");
    s.Open();
    std::map<int, std::pair<int, int>> m;
    for (; !s.Eof(); s.Next())
        m[static_cast<int>(s.Fields(0).AsInteger())] = {static_cast<int>(s.Fields(1).AsInteger()), static_cast<int>(s.Fields(2).AsInteger())};
    // Two farrowed cycles, the second counting though not yet weaned, and the 8 days between the
    // first weaning and the second covering.
    EXPECT_EQ(m.at(duas), std::make_pair(2, 8));     // the days from her weaning to the next covering
    EXPECT_EQ(m.at(uma), std::make_pair(1, 0));      // one covering, no weaning before it
    EXPECT_EQ(m.at(semParto), std::make_pair(0, 0)); // a cycle that did not farrow is not counted
}

TEST_F(AvaliacaoMatrizes, TerceiroCicloExigidoEFiltroPelosPais) {
    const int tres = matriz(QStringLiteral("360"), {Ciclo{}, Ciclo{}, Ciclo{}});
    const int duas = matriz(QStringLiteral("361"), {Ciclo{}, Ciclo{}});
    r.Executa(QStringLiteral("UPDATE emrMatriz SET NomePai = 'JOAO DA SILVA', NomeMae = 'MARIA DE SOUZA' WHERE cdMatriz = %1").arg(tres));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET NomePai = 'PEDRO ALVES', NomeMae = 'MARIA DE SOUZA' WHERE cdMatriz = %1").arg(duas));

    TmrCustomSQL::TFiltroAvaliacaoMatrizes f;
    f.exigeTerceiroCiclo = true;
    abre(f, {tres, duas});
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(vai(tres));

    // Clears the third-cycle requirement, which would otherwise keep the sow with two cycles out
    // of the parent searches.
    f = {};
    f.ordem = 5;
    f.nomeMae = QStringLiteral("MARIA");
    abre(f, {tres, duas});
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    // Only the first name of each parent is shown, although the search is made on the full names.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmPaiMae")).AsString().trimmed(), QStringLiteral("JOAO -MARIA"));
    // The mother's filter is still set, so both must match: MARIA fits the two sows, PEDRO narrows
    // them to one.
    f.nomePai = QStringLiteral("PEDRO");
    abre(f, {tres, duas});
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(vai(duas));
    f.nomePai = QStringLiteral("PEDRO' OR 'A'='A");  // a quoted name, never SQL of its own
    abre(f, {tres, duas});
    EXPECT_EQ(q.RecordCount(), 0);
}

}  // namespace
