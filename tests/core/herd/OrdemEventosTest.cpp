/*
 * Checks that a sow's events stay in date order, using rows from the event tables. The history is
 * read sorted by date, VizinhosDoEvento picks the events before and after a position, and
 * AvaliaDataEvento compares the new date with both. An equal date is accepted on either side. A
 * new event takes the position after the last one, and an edited event keeps its own.
 */
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/herd/OrdemEventos.h"
#include "support/BancoFazenda.h"

namespace {

// A sow's events read straight from the event tables, in date order (the shape of
// the DadosMatriz rows: Flag and date).
QList<TEventoHistorico> HistoricoDaMatriz(TvdConnection& c, int cdMatriz) {
    const QString m = QString::number(cdMatriz);
    TvdQuery q(&c);
    // The + binds before <<, so the sow's number joins its own SELECT. The pieces have no blanks
    // at their ends and rely on SQL() to keep them apart. The first SELECT names the columns for
    // the whole union, and ORDER BY 2 sorts all its rows by date.
    q.SQL() << QStringLiteral("SELECT 'C' AS Flag, dtCobertura AS Data FROM emrCobertura WHERE cdMatriz=") + m
            << QStringLiteral("UNION ALL SELECT 'P', dtFimParto FROM emrParto WHERE cdMatriz=") + m
            << QStringLiteral("UNION ALL SELECT 'D', dtDesmame FROM emrDesmame WHERE cdMatriz=") + m
            << QStringLiteral("ORDER BY 2");
    q.Open();
    QList<TEventoHistorico> h;
    // Taking the first character needs a text that is not empty, which the constants C, P and D in
    // the query guarantee.
    for (q.First(); !q.Eof(); q.Next())
        h.append({q.FieldByName(QStringLiteral("Flag")).AsString().at(0), q.FieldByName(QStringLiteral("Data")).AsDate()});
    return h;
}

class OrdemEventosBanco : public TesteRebanho {
protected:
    void SetUp() override {
        TesteRebanho::SetUp();
        banco = std::make_unique<TBancoFazenda>(amb);
        auto& c = banco->Conexao();
        // Each test starts with sow 501 and one mating on 10/01/2024; farrowing and weaning are
        // added only where a test needs them.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, flSituacao, flEstadoReprodutivo) "
                                        "VALUES (501, 1, '501', 'A', 'L')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, Ciclo, dtCobertura) "
                                        "VALUES (601, 1, 501, 1, '2024-01-10')"));
    }
    // The farrowing belongs to mating 601 and starts and ends on the same day. The history uses
    // the end date.
    void Parto() {
        banco->Conexao().ExecutaComando(QStringLiteral(
            "INSERT INTO emrParto (cdParto, cdEmpresa, cdMatriz, cdCobertura, Ciclo, dtInicioParto, dtFimParto, nuVivo) "
            "VALUES (701, 1, 501, 601, 1, '2024-05-03', '2024-05-03', 12)"));
    }
    // The weaning on 28/05 is the upper bound when the farrowing is edited.
    void Desmame() {
        banco->Conexao().ExecutaComando(QStringLiteral(
            "INSERT INTO emrDesmame (cdDesmame, cdEmpresa, cdMatriz, cdCobertura, Ciclo, dtDesmame, nuDesmamado) "
            "VALUES (801, 1, 501, 601, 1, '2024-05-28', 11)"));
    }
    // The position h.size() lies one past the last event, so the latest event is the previous one
    // and there is no next. Nothing is inserted, so a test can try several dates in a row.
    TResultadoValidacao NovoEvento(QChar codigo, const QDate& data) {
        const auto h = HistoricoDaMatriz(banco->Conexao(), 501);
        const auto v = VizinhosDoEvento(h, h.size());
        return AvaliaDataEvento(data, v.anterior, v.proximo, RetornaNomeEvento(codigo));
    }

    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
};

TEST_F(OrdemEventosBanco, PartoAntesDaCoberturaERecusado) {
    const auto r = NovoEvento('P', QDate(2024, 1, 5));
    ASSERT_TRUE(r.recusado);
    // The two blanks before the date belong to the message.
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A data de \"Parto\" deve ser maior do que a data da última \"Cobertura\":  10/01/2024."));
    EXPECT_FALSE(NovoEvento('P', QDate(2024, 1, 10)).recusado);  // same day passes
}

TEST_F(OrdemEventosBanco, DesmameAntesDoPartoERecusado) {
    Parto();
    // With the farrowing stored, the bound is now 03/05 and no longer the mating's date.
    const auto r = NovoEvento('D', QDate(2024, 5, 2));
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A data de \"Desmame\" deve ser maior do que a data do último \"Parto\":  03/05/2024."));
    EXPECT_FALSE(NovoEvento('D', QDate(2024, 5, 3)).recusado);
}

TEST_F(OrdemEventosBanco, PartoEditadoDepoisDoDesmameERecusado) {
    Parto();
    Desmame();
    const auto h = HistoricoDaMatriz(banco->Conexao(), 501);
    // Stops the test before position 1 is used on a shorter history. Sorted by date, the mating is
    // 0, the farrowing 1 and the weaning 2.
    ASSERT_EQ(h.size(), 3);
    const auto v = VizinhosDoEvento(h, 1);
    EXPECT_EQ(v.anterior.codigo, QStringLiteral("C"));
    EXPECT_EQ(v.proximo.nome, QStringLiteral("Desmame"));
    // 29/05 is well after the mating, so only the weaning on 28/05 can refuse it. The message for
    // the next event is worded differently from the one for the previous event.
    const auto r = AvaliaDataEvento(QDate(2024, 5, 29), v.anterior, v.proximo, QStringLiteral("Parto"));
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A data informada não pode ser maior do que a data da operação seguinte "
                                                   "(Desmame - 28/05/2024)."));
    EXPECT_FALSE(AvaliaDataEvento(QDate(2024, 5, 28), v.anterior, v.proximo, QStringLiteral("Parto")).recusado);
}

TEST_F(TesteRebanho, DataDoEventoSemVizinhosOuVazia) {
    // A neighbour without a date sets no bound.
    const TEventoVizinho nenhum;
    EXPECT_FALSE(AvaliaDataEvento(QDate(2020, 1, 1), nenhum, nenhum, QStringLiteral("Cobertura")).recusado);
    // A future date is refused even without neighbours. Three days ahead keeps it in the future if
    // midnight passes during the run.
    EXPECT_TRUE(AvaliaDataEvento(QDate::currentDate().addDays(3), nenhum, nenhum, QStringLiteral("Cobertura")).recusado);
    // An empty date fails whenever there is a previous event.
    const TEventoVizinho anterior{QStringLiteral("E"), QStringLiteral("Entrada na Granja"), QDate(2020, 1, 1)};
    const auto r = AvaliaDataEvento(QDate(), anterior, nenhum, QStringLiteral("Cobertura"));
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A data de \"Cobertura\" deve ser maior do que a data de \"Entrada na Granja\":  01/01/2020."));
    EXPECT_FALSE(AvaliaDataEvento(QDate(), nenhum, nenhum, QStringLiteral("Cobertura")).recusado);
}

TEST_F(TesteRebanho, VizinhosNasPontas) {
    const QList<TEventoHistorico> h{{'E', QDate(2023, 1, 1)}, {'C', QDate(2023, 2, 1)}};
    auto v = VizinhosDoEvento(h, 0);
    EXPECT_FALSE(v.anterior.data.isValid());
    EXPECT_EQ(v.proximo.codigo, QStringLiteral("C"));
    // A position equal to the size is valid and means a new event at the end.
    v = VizinhosDoEvento(h, 2);
    EXPECT_EQ(v.anterior.nome, QStringLiteral("Cobertura"));
    EXPECT_FALSE(v.proximo.data.isValid());
    // With an empty history position 0 is also the end, so both lookups must stay within bounds
    // and give a neighbour without a date.
    v = VizinhosDoEvento({}, 0);
    EXPECT_FALSE(v.anterior.data.isValid());
}

}  // namespace
