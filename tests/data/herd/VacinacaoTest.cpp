// Vaccination of many animals at once: candidates into Vacinacao (and piglets into
// LeitaoMult) per screen instance, and the ticked ones written as the launch's rows.
#include "MatrizesTeste.h"

#include "core/db/TabelasTemp.h"

namespace {

// Fixture over the herd database. The screen's temporary table has one row per cdEmUso (the screen
// instance) and animal, and the helpers below read it by that pair, so a test can fill several
// instances without mixing them.
class Vacinacao : public TesteMatrizes {
protected:
    QString tabela() { return RetornaTabelaTemp(QStringLiteral("Vacinacao")); }
    // coluna goes into the SELECT as it is, so an expression such as COUNT(*) works as well as a
    // column name. The column and table are filled in by one two-argument arg() call, then the
    // remaining markers %3 and %4 take uso and animal in that order.
    QVariant linha(int uso, int animal, const QString& coluna) {
        return valor(QStringLiteral("SELECT %1 FROM %2 WHERE cdEmUso = %3 AND cdAnimal = %4").arg(coluna, tabela()).arg(uso).arg(animal));
    }
    // COUNT(*) returns a row even when nothing matches, so an absent animal gives 0 and a
    // duplicate gives 2.
    int linhas(int uso, int animal) { return linha(uso, animal, QStringLiteral("COUNT(*)")).toInt(); }
    // A launch's row for a sow or a boar in a lot.
    void lancamento(int cdLancamento, int matriz, int reprodutor, int lote) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancamentoVacina, cdMatriz, cdReprodutor, cdLote, qtVacina) "
                                 "VALUES (%1, %2, %3, %4, 2)")
                      .arg(cdLancamento)
                      .arg(matriz ? s(matriz) : QStringLiteral("NULL"), reprodutor ? s(reprodutor) : QStringLiteral("NULL"))
                      .arg(lote));
    }
};

TEST_F(Vacinacao, MatrizesPorEstadoSemRepetir) {
    // The second argument of these helpers is the number of days the sow has been in her state.
    // The Dias checks below expect the same numbers back: 9, 20 and 4.
    const int v = vazia(QStringLiteral("VV"), 9);
    const int g = gestante(QStringLiteral("VG"), 20);
    const int descartada = vazia(QStringLiteral("VD"), 15);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D' WHERE cdMatriz = ") + s(descartada));
    // Same state and same 15 days as the discarded sow, so only flSituacao separates the two. This
    // 'V' means sold, while the 'V' passed to the fill below is the reproductive state of an empty
    // sow.
    const int vendida = vazia(QStringLiteral("VX"), 15);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = ") + s(vendida));
    const Lactante l = lactante(QStringLiteral("VL"), 4);

    // With no situation, no entry dates and no launch, the fill is narrowed by reproductive state
    // alone. The last argument is the initial value of flMarcar.
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, {}, {}, {}, QLatin1Char('V'), QStringLiteral("1"), {}, QStringLiteral("'N'"));
    // she comes up again after her state changed: still one row
    defineEstado(v, QLatin1Char('G'), 1);
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, {}, {}, {}, QLatin1Char('G'), QStringLiteral("1"), {}, QStringLiteral("'N'"));
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, {}, {}, {}, QLatin1Char('L'), QStringLiteral("1"), {}, QStringLiteral("'N'"));
    // Three fills ran on instance 1, one per state, and they add up in the same table. The
    // discarded sow is expected too, since an empty situation filter still lets her in.
    for (int m : {v, g, descartada, l.matriz}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(linhas(1, m), 1);
        EXPECT_EQ(linha(1, m, QStringLiteral("flMarcar")).toString(), QStringLiteral("N"));
        EXPECT_EQ(linha(1, m, QStringLiteral("flPermiteAlteracao")).toString(), QStringLiteral("S"));
    }
    EXPECT_EQ(linhas(1, vendida), 0);
    // She was in state G when the second fill ran, yet her row still has the 9 days and the state
    // name of the first. A row already present for the instance is kept, not refreshed.
    EXPECT_EQ(linha(1, v, QStringLiteral("Dias")).toInt(), 9);
    EXPECT_EQ(linha(1, v, QStringLiteral("EstadoReprodutivo")).toString(), QStringLiteral("Vazia"));
    EXPECT_EQ(linha(1, g, QStringLiteral("Dias")).toInt(), 20);
    EXPECT_EQ(linha(1, g, QStringLiteral("EstadoReprodutivo")).toString(), QStringLiteral("Gestação"));
    EXPECT_EQ(linha(1, l.matriz, QStringLiteral("Dias")).toInt(), 4);
    EXPECT_EQ(linha(1, l.matriz, QStringLiteral("EstadoReprodutivo")).toString(), QStringLiteral("Lactação"));
    EXPECT_EQ(linha(1, descartada, QStringLiteral("Situacao")).toString(), QStringLiteral("Descartada"));

    // only active sows entered in the window, ticked
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, QStringLiteral("'A'"), hoje(-401), hoje(-399), QLatin1Char('V'), QStringLiteral("3"), {},
                                            QStringLiteral("'S'"));
    // She is empty and was a candidate for instance 1, so here it is the situation filter 'A' that
    // keeps her out.
    EXPECT_EQ(linhas(3, descartada), 0);
    EXPECT_EQ(linhas(3, r.M1), 0);  // entered in 2024
    // This fill ticks what it adds, so zero ticked rows means that no sow matched. v is active but
    // has been in state G since the change above, and the fill asked for V.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdEmUso = 3 AND flMarcar = 'S'").arg(tabela())).toInt(), 0);
    // Back in state V she meets all the filters. Her older row belongs to instance 1 and does not
    // stop a new one for instance 3.
    defineEstado(v, QLatin1Char('V'), 1);
    // The situation and the tick are passed here without SQL quotes, and with them in the earlier
    // calls. Both forms have to work.
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, QStringLiteral("A"), hoje(-401), hoje(-399), QLatin1Char('V'), QStringLiteral("3"), {},
                                            QStringLiteral("S"));
    EXPECT_EQ(linha(3, v, QStringLiteral("flMarcar")).toString(), QStringLiteral("S"));
}

// Opening a launch again: its sows are ticked with their lot, a sow that no longer matches
// is added ticked and locked; another screen's rows stay as they were.
TEST_F(Vacinacao, LancamentoExistenteMarcaETravaMatrizes) {
    // Three empty sows with different roles: a is in the launch and still a candidate, b is in the
    // launch but has died, and outra is a candidate outside the launch.
    const int a = vazia(QStringLiteral("LA"), 9);
    const int b = vazia(QStringLiteral("LB"), 9);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'M' WHERE cdMatriz = ") + s(b));  // died since
    const int outra = vazia(QStringLiteral("LO"), 9);
    // The two sows get different lots, so the cdLote checks show that each row takes the lot from
    // its own launch row.
    lancamento(501, a, 0, r.Lote1);
    lancamento(501, b, 0, r.Lote2);
    // another screen instance already holds a row for her, unticked
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmUso, cdAnimal, flMarcar, flPermiteAlteracao) VALUES (2, %2, 'N', 'S')").arg(tabela()).arg(a));

    // The default tick is 'N', so a tick found on a or b can only come from launch 501.
    mrSQLFirebird.PreencheVacinacaoMatrizes(q, {}, {}, {}, QLatin1Char('V'), QStringLiteral("1"), QStringLiteral("501"), QStringLiteral("'N'"));
    EXPECT_EQ(linha(1, a, QStringLiteral("flMarcar")).toString(), QStringLiteral("S"));
    EXPECT_EQ(linha(1, a, QStringLiteral("cdLote")).toInt(), r.Lote1);
    // A sow who is still a candidate stays editable even though the launch ticked her. Only a row
    // added because of the launch alone is locked, as b shows next.
    EXPECT_EQ(linha(1, a, QStringLiteral("flPermiteAlteracao")).toString(), QStringLiteral("S"));
    EXPECT_EQ(linhas(1, b), 1);
    EXPECT_EQ(linha(1, b, QStringLiteral("flMarcar")).toString(), QStringLiteral("S"));
    EXPECT_EQ(linha(1, b, QStringLiteral("flPermiteAlteracao")).toString(), QStringLiteral("N"));
    EXPECT_EQ(linha(1, b, QStringLiteral("cdLote")).toInt(), r.Lote2);
    // b comes from the launch and not from the query by state, so she has no day count. Her
    // situation is still filled in.
    EXPECT_TRUE(linha(1, b, QStringLiteral("Dias")).isNull());
    EXPECT_EQ(linha(1, b, QStringLiteral("Situacao")).toString(), QStringLiteral("Morta"));
    // Opening a launch does not tick candidates outside it, so outra keeps the default passed in.
    EXPECT_EQ(linha(1, outra, QStringLiteral("flMarcar")).toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas(2, a), 1);
    EXPECT_EQ(linha(2, a, QStringLiteral("flMarcar")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(linha(2, a, QStringLiteral("cdLote")).isNull());

    // the ticked sows of this screen become the launch's rows; the vaccine has no maternity type
    r.Executa(QStringLiteral("UPDATE %1 SET flMarcar = 'S' WHERE cdEmUso = 2").arg(tabela()));
    // 'M' writes the ticked rows as sows, and the empty maternity type must be stored as NULL. The
    // row of instance 2 has just been ticked as well, so a count of 2 instead of 3 shows that only
    // instance 1 was read.
    mrSQLFirebird.PreencheVacinacaoAnimais(q, QStringLiteral("777"), QStringLiteral("1"), QLatin1Char('M'), {}, 1.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 777")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 777 "
                                   "AND flMaternidadeTipoVacina IS NULL AND qtVacina = 1.5 AND cdReprodutor IS NULL"))
                  .toInt(),
              2);
    // The lot travels from the launch to the screen row and from there to the new launch, even for
    // a locked sow.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdLote FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 777 AND cdMatriz = ") + s(b)).toInt(),
              r.Lote2);
    // Writing launch 777 did not use up the ticks, so the same two sows can be written again for
    // launch 778, this time with a maternity type.
    mrSQLFirebird.PreencheVacinacaoAnimais(q, QStringLiteral("778"), QStringLiteral("1"), QLatin1Char('M'), QStringLiteral("L"), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 778 "
                                   "AND flMaternidadeTipoVacina = 'L'"))
                  .toInt(),
              2);
}

TEST_F(Vacinacao, ReprodutoresSemDosesDeSemenNemMortosOuVendidos) {
    // R1 is set explicitly to not being semen, which makes him the ordinary active boar that must
    // be listed.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = ") + s(r.R1));
    struct Caso {
        const char* id;
        const char* situacao;
        const char* semen;
        bool candidato;
    };
    // Each excluded case fails for one reason: RS is active but is semen, RM is dead and RV is
    // sold. RD shows that a discarded boar remains a candidate. The order matters, because codigos
    // runs parallel to this array and codigos[3] is used below as the sold boar.
    const Caso casos[] = {{"RD", "D", "N", true}, {"RS", "A", "S", false}, {"RM", "M", "N", false}, {"RV", "V", "N", false}};
    std::vector<int> codigos;
    for (const Caso& c : casos) {
        const int k = r.InsereReprodutor(QLatin1String(c.id), hoje(-300));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = '%1', flEhSemen = '%2' WHERE cdReprodutor = %3")
                      .arg(QLatin1String(c.situacao), QLatin1String(c.semen))
                      .arg(k));
        codigos.push_back(k);
    }
    mrSQLFirebird.PreencheVacinacaoReprodutores(q, QStringLiteral("1"), {});
    EXPECT_EQ(linhas(1, r.R1), 1);
    EXPECT_EQ(linha(1, r.R1, QStringLiteral("Situacao")).toString(), QStringLiteral("Ativo"));
    for (size_t i = 0; i < codigos.size(); ++i) {
        SCOPED_TRACE(casos[i].id);
        EXPECT_EQ(linhas(1, codigos[i]), casos[i].candidato ? 1 : 0);
    }
    // a launch of a boar since sold: added ticked and locked; no repeat on a second call
    lancamento(601, 0, codigos[3], r.Lote1);
    // Second fill of the same instance, now with a launch. It has to add the sold boar, whom the
    // first fill left out, and must not duplicate R1.
    mrSQLFirebird.PreencheVacinacaoReprodutores(q, QStringLiteral("1"), QStringLiteral("601"));
    EXPECT_EQ(linhas(1, codigos[3]), 1);
    EXPECT_EQ(linha(1, codigos[3], QStringLiteral("flMarcar")).toString(), QStringLiteral("S"));
    EXPECT_EQ(linha(1, codigos[3], QStringLiteral("flPermiteAlteracao")).toString(), QStringLiteral("N"));
    EXPECT_EQ(linha(1, codigos[3], QStringLiteral("Situacao")).toString(), QStringLiteral("Vendido"));
    EXPECT_EQ(linhas(1, r.R1), 1);
    // 'R' stores the animal in cdReprodutor instead of cdMatriz. The maternity type is given here
    // as the text NULL, not as an empty string.
    mrSQLFirebird.PreencheVacinacaoAnimais(q, QStringLiteral("602"), QStringLiteral("1"), QLatin1Char('R'), QStringLiteral("NULL"), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 602 AND cdReprodutor = ") +
                    s(codigos[3]))
                  .toInt(),
              1);
    // R1 and the discarded boar are in the table too, but unticked, so the sold boar is the only
    // row written. Being locked does not keep a row out of the launch.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaAnimal WHERE cdLancamentoVacina = 602")).toInt(), 1);
}

TEST_F(Vacinacao, LeitoesMarcadosDaTelaDoMultiplicador) {
    // Piglets use another temporary table, whose tick column is flMarcado and not flMarcar.
    const QString leitoes = RetornaTabelaTemp(QStringLiteral("LeitaoMult"));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmUso, cdLeitao, flMarcado) VALUES (1, 7001, 'S')").arg(leitoes));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmUso, cdLeitao, flMarcado) VALUES (1, 7002, 'N')").arg(leitoes));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmUso, cdLeitao, flMarcado) VALUES (2, 7003, 'S')").arg(leitoes));
    // The argument order differs from PreencheVacinacaoAnimais: launch, dose and then the screen
    // instance. Of the three piglets only 7001 qualifies, as 7002 is unticked and 7003 belongs to
    // instance 2.
    mrSQLFirebird.PreencheVacinacaoLeitoes(q, QStringLiteral("900"), 0.5, QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacinaLeitao WHERE cdLancamentoVacina = 900")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdLeitao FROM emrLancamentoVacinaLeitao WHERE cdLancamentoVacina = 900")).toInt(), 7001);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtVacina FROM emrLancamentoVacinaLeitao WHERE cdLancamentoVacina = 900")).toDouble(), 0.5);
}

}  // namespace
