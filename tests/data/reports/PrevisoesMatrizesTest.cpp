// The breeding-herd lists (gilt map, farrowing and weaning forecasts, covering outcomes, boar
// ranking) over sows written on the herd fixture for each case; values counted by hand.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TP = TmrSQLPrevisoesMatrizes;

// Runs the breeding-herd reports on sows built for the case at hand and compares the rows with
// values counted by hand. A test sets a sow's state and cycle with matriz, adds coverings,
// farrowings, occurrences or weanings through r, opens a report on the shared query q and reads
// it, mostly through linhas. Rows are looked up by ids made up for the test, so other animals of
// the fixture do not disturb those checks. The covering summary has totals instead, and there the
// chosen period has to keep other coverings out.
class PrevisoesMatrizes : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        RecriaTabelaTemp(QStringLiteral("Datas"));
        // A second breed, used to put a sow outside the breed filter in the covering outcomes
        // test.
        r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
    }

    // State and cycle count are written directly and not worked out from events. The caller must
    // add coverings that agree with them, or may leave them at odds on purpose, as with PP-ANTIGA.
    // Returns the sow's code.
    int matriz(const QString& id, const QString& estado, int ciclos) {
        const int m = r.InsereMatriz(id, QDate(2025, 1, 10));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3").arg(estado).arg(ciclos).arg(m));
        return m;
    }
    // The occurrence is inserted first and then tied to its covering, which is what lets the
    // outcome report assign it to that covering.
    void ocorre(int m, int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(m, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
    }
    // The rows of the open query keyed by a text column, each a map of the columns asked.
    std::map<QString, std::map<QString, QVariant>> linhas(const char* chave, std::initializer_list<const char*> colunas) {
        std::map<QString, std::map<QString, QVariant>> m;
        // Reads from the current row without going back to the first, so it expects a freshly
        // opened query and leaves it at the end. A second call needs the report run again.
        for (; !q.Eof(); q.Next()) {
            // The entry is created even when no columns are asked for, so an empty list still
            // serves to test whether a sow is present. Rows with the same key share one entry and
            // the later one overwrites the values.
            auto& l = m[q.FieldByName(QLatin1String(chave)).AsString().trimmed()];
            for (const char* c : colunas) l[QLatin1String(c)] = q.FieldByName(QLatin1String(c)).Value();
        }
        return m;
    }
};

TEST_F(PrevisoesMatrizes, PrevisaoDePartosSoDaUltimaCoberturaDoCicloAtual) {
    // a gestating sow covered twice in her current cycle: only the second covering is listed
    const int g = matriz(QStringLiteral("PP-G"), QStringLiteral("G"), 2);
    r.InsereCobertura(g, 2, QDate(2026, 9, 1));
    const int g2 = r.InsereCobertura(g, 2, QDate(2026, 9, 22));
    // gestating but her last covering is of an older cycle; an empty sow; a culled gestating sow
    const int antiga = matriz(QStringLiteral("PP-ANTIGA"), QStringLiteral("G"), 3);
    r.InsereCobertura(antiga, 2, QDate(2026, 9, 5));
    r.InsereCobertura(matriz(QStringLiteral("PP-VAZIA"), QStringLiteral("V"), 2), 2, QDate(2026, 9, 6));
    const int descartada = matriz(QStringLiteral("PP-DESC"), QStringLiteral("G"), 1);
    r.InsereCobertura(descartada, 1, QDate(2026, 9, 7));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D' WHERE cdMatriz = %1").arg(descartada));

    // No period is given, so what keeps a sow out here is her state, cycle or situation. The
    // gestation length is passed as text, in days.
    TP::RetornaPrevisaoPartos(q, {}, {}, {}, {}, {}, {}, QStringLiteral("114"), {}, false, 0);
    auto l = linhas("Matriz", {"cdCobertura", "CicloMatriz", "PrevisaoParto"});
    ASSERT_EQ(l.count(QStringLiteral("PP-G")), 1u);
    EXPECT_EQ(l[QStringLiteral("PP-G")][QStringLiteral("cdCobertura")].toInt(), g2);
    EXPECT_EQ(l[QStringLiteral("PP-G")][QStringLiteral("CicloMatriz")].toString(), QStringLiteral("2/2"));
    // 22 September plus 114 days: 8 days to the end of September, then 31, 30 and 31 make 100 at
    // 31 December, and 14 more give 14 January.
    EXPECT_EQ(l[QStringLiteral("PP-G")][QStringLiteral("PrevisaoParto")].toDate(), QDate(2027, 1, 14));
    for (const char* fora : {"PP-ANTIGA", "PP-VAZIA", "PP-DESC"}) EXPECT_EQ(l.count(QLatin1String(fora)), 0u) << fora;

    // by period: the coverings whose farrowing falls in it (covering + 114)
    TP::RetornaPrevisaoPartos(q, {}, QDate(2027, 1, 1), QDate(2027, 1, 13), {}, {}, {}, QStringLiteral("114"), {}, true, 1);
    EXPECT_EQ(linhas("Matriz", {}).count(QStringLiteral("PP-G")), 0u);
    // Starts on the forecast day itself, which shows that the first day of the period is included.
    TP::RetornaPrevisaoPartos(q, {}, QDate(2027, 1, 14), QDate(2027, 1, 20), {}, {}, {}, QStringLiteral("114"), {}, true, 1);
    EXPECT_EQ(linhas("Matriz", {}).count(QStringLiteral("PP-G")), 1u);
}

TEST_F(PrevisoesMatrizes, ResultadoDasCoberturasContaDiasAteOFimDaGestacao) {
    const int pariu = matriz(QStringLiteral("RC-PARIU"), QStringLiteral("L"), 1);
    const int cp = r.InsereCobertura(pariu, 1, QDate(2026, 1, 10));
    r.InserePartos(pariu, cp, 1, QDate(2026, 5, 4), 12);  // 114 days
    const int repetiu = matriz(QStringLiteral("RC-REPETIU"), QStringLiteral("V"), 1);
    const int cr = r.InsereCobertura(repetiu, 1, QDate(2026, 1, 10));
    ocorre(repetiu, cr, 3, QDate(2026, 1, 31));  // 21 days
    ocorre(repetiu, cr, 2, QDate(2026, 2, 5));   // a second outcome of the same covering
    const int aberta = matriz(QStringLiteral("RC-ABERTA"), QStringLiteral("G"), 1);
    // Taken once and used for both the open covering and the end of the period, so that covering
    // lies inside it and its 30 days hold whatever day the test runs.
    const QDate hoje = QDate::currentDate();
    r.InsereCobertura(aberta, 1, hoje.addDays(-30));
    // Puts the sow outside breed 901, the filter passed below; she must be listed all the same.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 902 WHERE cdMatriz = %1").arg(aberta));

    TP::RetornaCoberturasPrevisaoParto(q, {}, QDate(2026, 1, 1), hoje, {}, QStringLiteral("901"), {}, QStringLiteral("114"), {}, {}, false,
                                       true, 1);
    // A list per sow, since a covering with two outcomes gives two lines and linhas would merge
    // them into one.
    std::map<QString, std::vector<int>> dias;
    QString ocorrencia;
    for (; !q.Eof(); q.Next()) {
        const QString m = q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed();
        dias[m].push_back(static_cast<int>(q.FieldByName(QStringLiteral("DiasGestacao")).AsInteger()));
        // The sow has two lines, so the text is taken from the one for the return of 31 January.
        if (m == QStringLiteral("RC-REPETIU") && q.FieldByName(QStringLiteral("cdTipoOcorrencia")).AsInteger() == 3)
            ocorrencia = q.FieldByName(QStringLiteral("Ocorrencia")).AsString();
    }
    EXPECT_EQ(dias[QStringLiteral("RC-PARIU")], std::vector<int>{114});
    EXPECT_EQ(dias[QStringLiteral("RC-REPETIU")].size(), 2u);  // one line per outcome occurrence
    EXPECT_EQ(dias[QStringLiteral("RC-ABERTA")], std::vector<int>{30});  // breed filter ignored by covering date
    EXPECT_TRUE(ocorrencia.contains(QStringLiteral("(31/01/26)"))) << ocorrencia.toStdString();

    // the summary counts each covering once, under its first outcome
    TP::RetornaCoberturasPrevisaoParto(q, {}, QDate(2026, 1, 1), hoje, {}, {}, {}, QStringLiteral("114"), {}, {}, true, true, 0);
    // The three coverings split into 1 farrowed, 1 returned to heat, 0 culled and 1 still open.
    // RC-REPETIU has a type 3 outcome on 31 January and a type 2 on 5 February; the earlier one
    // decides, so she adds to RepCio and not to Descartes.
    EXPECT_EQ(q.FieldByName(QStringLiteral("PartosPrevistos")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("PartosRealizados")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("RepCio")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descartes")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("GestacoesEmAndamento")).AsInteger(), 1);
    EXPECT_NEAR(q.FieldByName(QStringLiteral("PercGestacoesEmAndamento")).AsFloat(), 100.0 / 3, 1e-9);

    // an empty selection divides by 1
    TP::RetornaCoberturasPrevisaoParto(q, {}, QDate(2030, 1, 1), QDate(2030, 1, 2), {}, {}, {}, QStringLiteral("114"), {}, {}, true, true, 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("PartosPrevistos")).AsInteger(), 0);
    // The divisor column is 1 although the forecast count is 0, so the percentage is 0 / 1 = 0 and
    // not a division by zero.
    EXPECT_EQ(q.FieldByName(QStringLiteral("PartosPrevistosAux")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PercPartosRealizados")).AsFloat(), 0);
}

TEST_F(PrevisoesMatrizes, PrevisaoDeDesmamesSaldoDaLeitegada) {
    const int m = matriz(QStringLiteral("PD-L"), QStringLiteral("L"), 1);
    const int c = r.InsereCobertura(m, 1, QDate(2026, 8, 1));
    const int p = r.InserePartos(m, c, 1, QDate(2026, 11, 23), 12);
    // One piglet received and two given away; the mean birth date equals the farrowing date, so
    // the weaning forecast is the same from either.
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 1, nuDoado = 2, dtMediaNascimento = '2026-11-23' WHERE cdParto = %1").arg(p));
    // UPDATE OR INSERT with MATCHING works whether or not the table already has a row for this
    // farrowing. The partial weanings below are keyed by covering instead.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO ECONMORTESPARTOS (cdParto, Mortes) VALUES (%1, 1) MATCHING (cdParto)").arg(p));
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO ECONDESMAMESPARCIAIS (cdCobertura, nuDesmamado) VALUES (%1, 3) MATCHING (cdCobertura)").arg(c));
    r.InsereResumoMatriz(m, c, p, 1);
    const int ama = matriz(QStringLiteral("PD-AMA"), QStringLiteral("L"), 1);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flMaeDeLeite = 'S' WHERE cdMatriz = %1").arg(ama));
    const int ca = r.InsereCobertura(ama, 1, QDate(2026, 8, 2));
    const int pa = r.InserePartos(ama, ca, 1, QDate(2026, 11, 24), 10);
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 0, nuDoado = 0 WHERE cdParto = %1").arg(pa));
    r.InsereResumoMatriz(ama, ca, pa, 1);

    // The lactation length is passed as text, in days: 23 November plus 21 gives the 14 December
    // expected below.
    TP::RetornaPrevisaoDesmames(q, {}, {}, {}, {}, {}, {}, QStringLiteral("21"), 1);
    auto l = linhas("Matriz", {"Saldo", "MaeLeite", "Previsao"});
    EXPECT_EQ(l[QStringLiteral("PD-L")][QStringLiteral("Saldo")].toInt(), 7);  // 12 + 1 - 2 - 1 - 3
    // An ordinary sow has null in this column, not a blank text; a nurse sow has an asterisk.
    EXPECT_TRUE(l[QStringLiteral("PD-L")][QStringLiteral("MaeLeite")].isNull());
    EXPECT_EQ(l[QStringLiteral("PD-L")][QStringLiteral("Previsao")].toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(l[QStringLiteral("PD-AMA")][QStringLiteral("MaeLeite")].toString(), QStringLiteral("*"));
}

TEST_F(PrevisoesMatrizes, DesmamesRealizadosNuloEParcial) {
    const int nulo = matriz(QStringLiteral("DR-NULO"), QStringLiteral("V"), 1);
    const int cn = r.InsereCobertura(nulo, 1, QDate(2026, 3, 1));
    r.InserePartos(nulo, cn, 1, QDate(2026, 6, 23), 8);
    // A weaning with 0 piglets, which the report must label as a null weaning.
    r.InsereDesmame(nulo, cn, 1, QDate(2026, 7, 14), 0);
    const int parcial = matriz(QStringLiteral("DR-PARCIAL"), QStringLiteral("L"), 1);
    const int cp = r.InsereCobertura(parcial, 1, QDate(2026, 3, 2));
    r.InserePartos(parcial, cp, 1, QDate(2026, 6, 24), 11);
    // Only 4 of the 11 piglets are weaned and the weaning is flagged as partial, so the litter is
    // not finished.
    r.InsereDesmame(parcial, cp, 1, QDate(2026, 7, 10), 4, true);

    // The coverings of 1 and 2 March fall in this period while the farrowings of June and the
    // weanings of July do not, so the selection goes by covering date.
    TP::RetornaPrevisaoDesmamesRealizados(q, {}, QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, {}, QStringLiteral("21"), {}, true, 1);
    auto l = linhas("Matriz", {"DesmameNulo", "PesoMedioLeitao", "dtDesmame"});
    ASSERT_EQ(l.count(QStringLiteral("DR-NULO")), 1u);
    EXPECT_EQ(l[QStringLiteral("DR-NULO")][QStringLiteral("DesmameNulo")].toString().trimmed(), QStringLiteral("Desmame Nulo"));
    // With no weaned piglets there is nothing to average, and the weight must read as 0.
    EXPECT_DOUBLE_EQ(l[QStringLiteral("DR-NULO")][QStringLiteral("PesoMedioLeitao")].toDouble(), 0);
    ASSERT_EQ(l.count(QStringLiteral("DR-PARCIAL")), 1u);  // only partial weanings: still to wean
    EXPECT_TRUE(l[QStringLiteral("DR-PARCIAL")][QStringLiteral("dtDesmame")].isNull());
    // In Qt a null QString equals an empty one, so this accepts both a null column and one holding
    // blanks.
    EXPECT_EQ(l[QStringLiteral("DR-PARCIAL")][QStringLiteral("DesmameNulo")].toString().trimmed(), QString());
}

TEST_F(PrevisoesMatrizes, MapaDeMarrasSoComPrimeiroCio) {
    // Gets no heat occurrence, which is what must keep her off the map; the cast below just avoids
    // an unused variable warning.
    const int semCio = matriz(QStringLiteral("MM-SEMCIO"), QStringLiteral("V"), 0);
    (void)semCio;
    const int coberta = matriz(QStringLiteral("MM-COBERTA"), QStringLiteral("G"), 1);
    // The occurrence counts as the gilt's heat through cioMarra, which is set after the insert.
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cioMarra = 1 WHERE cdOcorrencia = %1").arg(r.InsereOcorrencia(coberta, 5, QDate(2025, 2, 1))));
    r.InsereCobertura(coberta, 1, QDate(2025, 2, 22));
    // The first covering date on the sow's own record is filled in as well, to agree with the
    // covering just inserted.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2025-02-22' WHERE cdMatriz = %1").arg(coberta));
    const int virgem = matriz(QStringLiteral("MM-VIRGEM"), QStringLiteral("V"), 0);
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cioMarra = 1 WHERE cdOcorrencia = %1").arg(r.InsereOcorrencia(virgem, 5, QDate(2025, 2, 3))));

    // Both modes must list the same gilts: the period holds their entry on 10 January, set by
    // matriz, as well as their heats in February.
    for (bool porCio : {true, false}) {
        TP::RetornaMapaMarras(q, porCio, QDate(2025, 1, 1), QDate(2025, 3, 31), 0, {});
        auto l = linhas("id1", {"dtCobertura", "Intervalo1CioCobertura", "ProximoCio"});
        EXPECT_EQ(l.count(QStringLiteral("MM-SEMCIO")), 0u) << porCio;
        ASSERT_EQ(l.count(QStringLiteral("MM-COBERTA")), 1u) << porCio;
        // From the heat of 1 February to the covering of 22 February is 21 days.
        EXPECT_EQ(l[QStringLiteral("MM-COBERTA")][QStringLiteral("Intervalo1CioCobertura")].toInt(), 21);
        ASSERT_EQ(l.count(QStringLiteral("MM-VIRGEM")), 1u) << porCio;
        EXPECT_TRUE(l[QStringLiteral("MM-VIRGEM")][QStringLiteral("dtCobertura")].isNull());
        // Heat of 3 February plus a 21-day cycle.
        EXPECT_EQ(l[QStringLiteral("MM-VIRGEM")][QStringLiteral("ProximoCio")].toDate(), QDate(2025, 2, 24));
    }
}

TEST_F(PrevisoesMatrizes, RankingDeReprodutoresComSemen) {
    const int semen = r.InsereReprodutor(QStringLiteral("DOSE"), QDate(2025, 6, 1));
    // The birth date is filled in so that the dash expected as age comes from the semen flag and
    // not from a missing date.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S', dtNascimento = '2024-01-01' WHERE cdReprodutor = %1").arg(semen));
    const int m = matriz(QStringLiteral("RK-1"), QStringLiteral("G"), 1);
    const int c = r.InsereCobertura(m, 1, QDate(2026, 2, 1));
    // Both the covering and its mating are pointed at the semen, so the two records name the same
    // sire.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdReprodutor = %1 WHERE cdCobertura = %2").arg(semen).arg(c));
    r.Executa(QStringLiteral("UPDATE emrMonta SET cdReprodutor = %1 WHERE cdMonta = %2").arg(semen).arg(r.InsereMonta(c, 1, QDate(2026, 2, 1))));

    TP::RetornaDesempenhoReprodutores(q, 1, 0, true, QDate(2026, 1, 1), QDate(2026, 2, 28), {}, {});
    auto l = linhas("Reprod", {"Idade", "Coberturas"});
    // The report adds the suffix to the name, so the lookup key must carry it too.
    ASSERT_EQ(l.count(QStringLiteral("DOSE (sêmen)")), 1u);
    EXPECT_EQ(l[QStringLiteral("DOSE (sêmen)")][QStringLiteral("Idade")].toString().trimmed(), QStringLiteral("-"));
    EXPECT_EQ(l[QStringLiteral("DOSE (sêmen)")][QStringLiteral("Coberturas")].toInt(), 1);
}

}  // namespace
