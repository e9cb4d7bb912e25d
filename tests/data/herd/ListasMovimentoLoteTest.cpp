// The mean birth date of a lot's entries under the farm's phase rules, the death lists in
// their three modes (weaning, lot exit, period) with the employee and hour columns, and the
// lot and phase transfer lists, each transfer once from its exit row.
#include "TesteRebanhoBase.h"

#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

namespace {

// The tests write movements through mov or r.InsereMovimento, run a list on the shared query q and
// compare whole columns as text. Each list called replaces the rows of the one before.
class ListasMovimentoLote : public TTesteRebanho {
protected:
    // Writes one movement and returns its code. Entries carry a positive quantity and exits a
    // negative one. A test that does not care about age can leave out the birth date, which then
    // falls 60 days before the movement.
    int mov(int lote, int fase, const char* tipo, const QDate& data, int qt, const QDate& nascimento = {}) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = qt;
        m.nascimento = nascimento.isValid() ? nascimento : data.addDays(-60);
        return r.InsereMovimento(m);
    }
    // The query answers with a serial day number, and 0 when no entry matches. That 0 becomes an
    // invalid QDate here, so a missing mean cannot be mistaken for a very old date. The fixed date
    // of 1 June 2025 lies after the entries of the tests that call this.
    QDate media(const QString& lote, const QString& fase, const QString& sala = {}) {
        const double dia = mrSQLFirebird.RetornaDataMediaEstoque(q, {}, QDate(2025, 6, 1), lote, fase, sala);
        return dia > 0 ? DataDoDiaSerial(dia) : QDate();
    }
    // The rows of the open query: one column as text.
    QStringList coluna(const char* nome) {
        // Rewinds before reading, so several columns can be taken from one open query. It leaves
        // the cursor at the end, and a test that then reads a field directly must call q.First()
        // first.
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) {
            const TvdField f = q.FieldByName(QString::fromLatin1(nome));
            // Null gets a text of its own so that it differs from an empty value, and trimming
            // removes the blanks that pad fixed-width columns.
            l << (f.IsNull() ? QStringLiteral("<null>") : f.AsString().trimmed());
        }
        return l;
    }
};

TEST_F(ListasMovimentoLote, DataMediaEstoquePesaAsEntradasPelaQuantidade) {
    r.InsereLote(10, QStringLiteral("4"));
    // Weighted by heads: 30 born on 1 March and 10 born on 5 March give (30 x 0 + 10 x 4) / 40 = 1
    // day after 1 March, that is 2 March. An unweighted mean would give 3 March.
    mov(10, 4, "C", QDate(2025, 4, 1), 30, QDate(2025, 3, 1));
    mov(10, 4, "C", QDate(2025, 4, 2), 10, QDate(2025, 3, 5));
    // The birth date of 2024 is far off on purpose: if this exit were counted, the mean would move
    // visibly. The phase 6 row below does the same for the phase filter.
    mov(10, 4, "O", QDate(2025, 4, 3), -5, QDate(2024, 1, 1));  // exits never count
    mov(10, 6, "C", QDate(2025, 4, 1), 10, QDate(2025, 1, 1));  // another phase
    EXPECT_EQ(media(QStringLiteral("10"), QStringLiteral("4")), QDate(2025, 3, 2));
    // A lot without entries gives exactly 0.0, the value that media turns into an invalid date.
    EXPECT_EQ(mrSQLFirebird.RetornaDataMediaEstoque(q, {}, {}, QStringLiteral("11"), QStringLiteral("4"), {}), 0.0);
    // the older name answers the same, and keeps its date bound
    EXPECT_EQ(mrSQLFirebird.RetornaDataNascimentoMediaLote(q, {}, QStringLiteral("10"), QStringLiteral("4"), {}), QDate(2025, 3, 2));
    // The bound is inclusive and applies to the movement date: 1 April keeps the 30 heads that
    // entered that day and drops the 10 of 2 April, so the mean goes back to 1 March.
    EXPECT_EQ(mrSQLFirebird.RetornaDataNascimentoMediaLote(q, {}, QStringLiteral("10"), QStringLiteral("4"), QDate(2025, 4, 1)),
              QDate(2025, 3, 1));
}

TEST_F(ListasMovimentoLote, DataMediaEstoqueSegueAsRegrasDeFaseDaGranja) {
    r.InsereLote(10, QStringLiteral("2"));
    r.InsereLote(-1, QStringLiteral("H"));
    r.InsereSala(51, 4);
    // The row is stored under phase 0 although the lot is in phase 2. Which of the two a request
    // for phase 2 reads depends on flSPS, set further down.
    mov(10, 0, "D", QDate(2025, 4, 1), 10, QDate(2025, 3, 1));   // maternity rows of a segregated farm
    mov(10, 4, "C", QDate(2025, 4, 1), 10, QDate(2025, 3, 11));
    // Two equal entries of the hospital lot in different phases: together they average 6 February,
    // while phase 4 alone gives 1 February. The result therefore shows whether the phase was
    // applied.
    mov(-1, 4, "L", QDate(2025, 4, 1), 4, QDate(2025, 2, 1));
    mov(-1, 6, "L", QDate(2025, 4, 1), 4, QDate(2025, 2, 11));
    TMovimentoTeste m;
    // This entry is the one with a room, so it takes part in the phase mean and is alone in the
    // mean of room 51.
    m.lote = 10, m.fase = 4, m.tipo = QStringLiteral("C"), m.data = QDate(2025, 4, 5), m.quantidade = 10;
    m.nascimento = QDate(2025, 3, 21), m.sala = 51;
    r.InsereMovimento(m);

    ContextoGranja.flSPS = QStringLiteral("D");
    // With flSPS at D a request for phase 2 reads the rows of phase 0. At U, below, it looks for
    // phase 2 itself and finds none.
    EXPECT_EQ(media(QStringLiteral("10"), QStringLiteral("2")), QDate(2025, 3, 1));
    ContextoGranja.flSPS = QStringLiteral("U");
    EXPECT_FALSE(media(QStringLiteral("10"), QStringLiteral("2")).isValid());  // no phase-2 rows
    // Ten heads born on 11 March and ten on 21 March average 16 March. Asking for room 51 leaves
    // the second group alone.
    EXPECT_EQ(media(QStringLiteral("10"), QStringLiteral("4")), QDate(2025, 3, 16));
    EXPECT_EQ(media(QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("51")), QDate(2025, 3, 21));
    // the hospital and the farm's single hospital lot count every phase
    EXPECT_EQ(media(QStringLiteral("-1"), QStringLiteral("9")), QDate(2025, 2, 6));
    EXPECT_EQ(media(QStringLiteral("-1"), QStringLiteral("H")), QDate(2025, 2, 6));
    ContextoGranja.flHospital = QStringLiteral("V");
    // With flHospital at V the hospital lot obeys the phase asked for, so the phase 6 entry drops
    // out. At U the same call counts both entries again.
    EXPECT_EQ(media(QStringLiteral("-1"), QStringLiteral("4")), QDate(2025, 2, 1));
    ContextoGranja.flHospital = QStringLiteral("U");
    EXPECT_EQ(media(QStringLiteral("-1"), QStringLiteral("4")), QDate(2025, 2, 6));
}

class MortesMaternidade : public ListasMovimentoLote {
protected:
    // The base SetUp must run first, since it prepares what r writes to. Both litters are weaned
    // on 16 May and both have deaths in May, so what separates them in the weaning mode is the
    // partial flag on the second one.
    void SetUp() override {
        ListasMovimentoLote::SetUp();
        // two litters with a death each: one weaned for good, one only partly
        const int m1 = r.InsereMatriz(QStringLiteral("T1"), QDate(2024, 1, 2));
        const int c1 = r.InsereCobertura(m1, 1, QDate(2025, 1, 1));
        const int p1 = r.InserePartos(m1, c1, 1, QDate(2025, 4, 25), 12);
        r.InsereDesmame(m1, c1, 1, QDate(2025, 5, 16), 11);
        // The code of this death is kept so that a test can later add an employee and an hour to
        // that row.
        morteFinal = r.InsereMorteLeitao(p1, QDate(2025, 5, 1), 1);
        const int m2 = r.InsereMatriz(QStringLiteral("T2"), QDate(2024, 1, 2));
        const int c2 = r.InsereCobertura(m2, 1, QDate(2025, 1, 2));
        const int p2 = r.InserePartos(m2, c2, 1, QDate(2025, 4, 26), 12);
        r.InsereDesmame(m2, c2, 1, QDate(2025, 5, 16), 5, true);
        mortesParcial = r.InsereMorteLeitao(p2, QDate(2025, 5, 2), 2);
    }
    // Gives a fresh filter on each call, so a test can change its copy freely. The order names
    // columns through the aliases of the list's own query (ML, M, C), and renaming an alias there
    // would break it.
    TmrCustomSQL::TFiltroMortesLote filtro() {
        TmrCustomSQL::TFiltroMortesLote f;
        f.fase = QStringLiteral("2");
        f.inicio = QDate(2025, 5, 1);
        f.fim = QDate(2025, 5, 31);
        f.ordem = QStringLiteral("ML.dtMovimentacao, M.Id1, C.nmCausa");
        return f;
    }
    int morteFinal = 0, mortesParcial = 0;
};

TEST_F(MortesMaternidade, PorDesmameSoAsNinhadasDesmamadasDeVez) {
    auto f = filtro();
    // In this mode the litter's final weaning selects the rows. T2 was weaned only in part, so her
    // two deaths are left out although they fall within the period.
    f.porDesmame = true;
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
    EXPECT_EQ(coluna("ID"), QStringList{QStringLiteral("T1")});
    EXPECT_EQ(coluna("qtAnimais"), QStringList{QStringLiteral("1")});
    // by period both deaths, in the caller's order
    mrSQLFirebird.RetornaMortesMaternidade(q, filtro());
    EXPECT_EQ(coluna("ID"), (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
    EXPECT_EQ(coluna("qtAnimais"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(MortesMaternidade, FuncionarioEHoraSoQuandoAGranjaRegistra) {
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (71, 1, 'JOANA', 'S')"));
    // Only the time of day counts in Hora: the date part is the zero day of the serial date
    // format, and the list shows 07:45 without it.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdFuncionario = 71, Hora = '1899-12-30 07:45:00' WHERE cdMovAnimais = %1")
                  .arg(morteFinal));
    ContextoGranja.DefineFlag(QStringLiteral("flFuncHora"), QStringLiteral("N"));
    mrSQLFirebird.RetornaMortesMaternidade(q, filtro());
    // The four columns remain in the result and are null in both rows, even though the employee
    // and hour are stored. A report bound to them still opens.
    for (const char* c : {"lbFuncionario", "nmFuncionario", "lbHora", "Hora"})
        EXPECT_EQ(coluna(c), (QStringList{QStringLiteral("<null>"), QStringLiteral("<null>")})) << c;
    ContextoGranja.DefineFlag(QStringLiteral("flFuncHora"), QStringLiteral("S"));
    mrSQLFirebird.RetornaMortesMaternidade(q, filtro());
    // The labels come from the query together with the values. The first row is T1's death of 1
    // May, the one updated above, because the order starts with the date.
    EXPECT_EQ(coluna("lbFuncionario").first(), QStringLiteral("Funcionário"));
    EXPECT_EQ(coluna("nmFuncionario").first(), QStringLiteral("JOANA"));
    EXPECT_EQ(coluna("lbHora").first(), QStringLiteral("Hora"));
    EXPECT_EQ(coluna("Hora").first(), QStringLiteral("07:45"));
}

TEST_F(MortesMaternidade, OrdemForaDaListaDeColunasRecusada) {
    auto f = filtro();
    // The order is text that ends up in the statement, so anything outside the known columns must
    // raise EvdErro. The transfer lists are called with their other filters empty, which leaves
    // the order as the sole cause of the refusal.
    f.ordem = QStringLiteral("1; DELETE FROM emrMovAnimais");
    EXPECT_THROW(mrSQLFirebird.RetornaMortesMaternidade(q, f), EvdErro);
    EXPECT_THROW(mrSQLFirebird.RetornaTransferenciasLote(q, {}, {}, {}, {}, {}, f.ordem), EvdErro);
    EXPECT_THROW(mrSQLFirebird.RetornaTransferenciasFase(q, {}, {}, {}, {}, {}, f.ordem), EvdErro);
}

TEST_F(ListasMovimentoLote, MortesPorSaidaDoLoteEPorPeriodo) {
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("6"));
    r.InsereLoteComDatas(11, QStringLiteral("L11"), QStringLiteral("4"));
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL 1"), QStringLiteral("H"));
    mov(10, 4, "O", QDate(2025, 3, 5), -2);
    mov(11, 4, "O", QDate(2025, 3, 6), -3);
    mov(-1, 4, "O", QDate(2025, 3, 7), -1);
    // Lot 10 has left phase 4, on 10 April. Lot 11 gets a history row without an exit date, so it
    // counts as still there.
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) VALUES "
                             "(801, 1, 10, 4, '2025-02-01', '2025-04-10')"));
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES "
                             "(802, 1, 11, 4, '2025-02-01')"));
    TmrCustomSQL::TFiltroMortesLote f;
    f.fase = QStringLiteral("4");
    // No death falls in April. In the lot exit mode the dates are compared with the lot's exit
    // from the phase, so L10's death of 5 March is listed because the lot left on 10 April.
    f.inicio = QDate(2025, 4, 1);
    f.fim = QDate(2025, 4, 30);
    f.ordem = QStringLiteral("ML.dtMovimentacao, L.nmLote");
    f.porSaidaLote = true;
    // only the lot that left the nursery in April
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
    EXPECT_EQ(coluna("nmLote"), QStringList{QStringLiteral("L10")});

    // by period: the hospital's deaths only when all lots are asked, its name cut to the term
    f.porSaidaLote = false;
    f.inicio = QDate(2025, 3, 1);
    f.fim = QDate(2025, 3, 31);
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
    EXPECT_EQ(coluna("nmLote"), (QStringList{QStringLiteral("L10"), QStringLiteral("L11")}));
    f.todosLotes = true;
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
    // The expected name is cut to the length of the farm's own hospital term instead of being
    // written out, so the check holds whatever that term is.
    const QString hospital = QStringLiteral("HOSPITAL 1").left(ContextoGranja.TermoHospital().size());
    EXPECT_EQ(coluna("nmLote"), (QStringList{QStringLiteral("L10"), QStringLiteral("L11"), hospital}));
    f.lotes = QStringLiteral("11");
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
    EXPECT_EQ(coluna("qtAnimais"), QStringList{QStringLiteral("3")});
}

TEST_F(ListasMovimentoLote, TransferenciasListadasUmaVezPelaSaida) {
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("4"));
    r.InsereLoteComDatas(11, QStringLiteral("L11"), QStringLiteral("4"));
    // a lot transfer of 5 piglets weighing 100 kg, and a phase transfer of 8 from nursery
    TMovimentoTeste s;
    // The exit row carries the origin in lote, the destination in lote2 and a negative quantity.
    // The weight is for the whole group, not per head.
    s.lote = 10, s.lote2 = 11, s.fase = 4, s.tipo = QStringLiteral("L"), s.data = QDate(2025, 5, 3), s.quantidade = -5, s.peso = 100;
    const int saidaL = r.InsereMovimento(s);
    TMovimentoTeste e = s;
    // The entry starts as a copy of the exit, so the lots are swapped, the sign is turned and par
    // points to the exit's code. Each transfer is thus stored as two rows.
    e.lote = 11, e.lote2 = 10, e.quantidade = 5, e.par = saidaL;
    r.InsereMovimento(e);
    TMovimentoTeste f;
    // A phase transfer stays in the same lot and names the other phase in relacionado. Its entry
    // row below swaps the two phases.
    f.lote = 10, f.fase = 4, f.relacionado = 6, f.tipo = QStringLiteral("F"), f.data = QDate(2025, 5, 4), f.quantidade = -8;
    const int saidaF = r.InsereMovimento(f);
    TMovimentoTeste g = f;
    g.fase = 6, g.relacionado = 4, g.quantidade = 8, g.par = saidaF;
    r.InsereMovimento(g);

    mrSQLFirebird.RetornaTransferenciasLote(q, {}, QDate(2025, 5, 1), {}, {}, {}, QStringLiteral("ML.dtMovimentacao, LO.nmLote"));
    // One row from four movements: neither the matching entry nor the phase transfer may show up
    // here.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(coluna("LoteOrigem"), QStringList{QStringLiteral("L10")});
    EXPECT_EQ(coluna("LoteDestino"), QStringList{QStringLiteral("L11")});
    EXPECT_EQ(coluna("qtAnimais"), QStringList{QStringLiteral("5")});
    // The calls to coluna left the cursor past the last row, so it has to go back before a field
    // is read directly.
    q.First();
    // 100 kg over 5 piglets is 20 kg each, with the negative quantity of the exit turned positive
    // first.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PesoLeitao")).AsFloat(), 20.0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("Fase")).AsString().startsWith(QStringLiteral("Fase: ")));

    mrSQLFirebird.RetornaTransferenciasFase(q, QStringLiteral("4"), QDate(2025, 5, 1), {}, {}, {}, QStringLiteral("ML.dtMovimentacao"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(coluna("qtAnimais"), QStringList{QStringLiteral("8")});
    EXPECT_EQ(coluna("nmLote"), QStringList{QStringLiteral("L10")});
    // The fourth argument is the destination phase and the fifth the lot. An empty order is
    // accepted too.
    mrSQLFirebird.RetornaTransferenciasFase(q, {}, {}, {}, QStringLiteral("6"), QStringLiteral("10"), {});
    EXPECT_EQ(q.RecordCount(), 1);
    // Phase 6 appears as the phase of the entry row only. Asking for it as the origin finds
    // nothing, which shows that entries are not read.
    mrSQLFirebird.RetornaTransferenciasFase(q, QStringLiteral("6"), {}, {}, {}, {}, {});
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(ListasMovimentoLote, TransferenciaDaMaternidadeSegregadaLidaNaFaseZero) {
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("2"));
    TMovimentoTeste f;
    // The exit is stored under phase 0, as in a farm with segregated maternity, while the request
    // below asks for phase 2.
    f.lote = 10, f.fase = 0, f.relacionado = 7, f.tipo = QStringLiteral("F"), f.data = QDate(2025, 5, 4), f.quantidade = -3;
    r.InsereMovimento(f);
    mrSQLFirebird.RetornaTransferenciasFase(q, QStringLiteral("2"), {}, {}, {}, {}, {});
    EXPECT_EQ(q.RecordCount(), 0);
    // The data does not change between the two calls. With flSPS at D, phase 2 is translated to
    // phase 0, and the same row is found.
    ContextoGranja.flSPS = QStringLiteral("D");
    mrSQLFirebird.RetornaTransferenciasFase(q, QStringLiteral("2"), {}, {}, {}, {}, {});
    EXPECT_EQ(q.RecordCount(), 1);
}

}  // namespace
