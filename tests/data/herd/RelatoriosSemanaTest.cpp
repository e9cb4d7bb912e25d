// The herd reports of sow entries, occurrences and coverings by week.
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "NinhadaTeste.h"

namespace {

// Checks three report queries against rows built in a test database: sow entries, occurrences and
// coverings grouped by week, week group or mating group. Tests insert sows and events through the
// fixture r, adjust columns with plain SQL, run the report and compare what comes back. Results
// arrive through the shared query q, either opened by the report itself or by abre from the SQL
// lines it returns. Opening another result replaces the previous one, so values are checked before
// the next report runs. The temporary tables are registered after the base setup, and the covering
// report also needs its calendar filled first.
class RelatoriosSemana : public TesteNinhadas {
protected:
    void SetUp() override {
        TesteNinhadas::SetUp();
        mrSQLFirebird.RegistraTabelasTemp();
    }

    // Rewinds q itself, so it can be called repeatedly on one open result, but leaves q past the
    // last row: a test that then reads a field directly calls q.First() beforehand. Null becomes
    // "<null>" so that it can't pass for an empty text, and trimming removes the blank padding of
    // fixed-width columns. The list keeps row order, so comparing it also checks the report's
    // sorting.
    QStringList coluna(const char* nome) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << (q.FieldByName(QLatin1String(nome)).IsNull() ? QStringLiteral("<null>") : q.FieldByName(QLatin1String(nome)).AsString().trimmed());
        return l;
    }
    // For reports that hand back SQL lines instead of opening q. The previous result is closed
    // before its text is replaced.
    void abre(const QStringList& sql) {
        q.Close();
        q.SQL() = sql;
        q.Open();
    }
    // Days of the period with their production week and week group, as the report callers fill them.
    void preencheDatas(const QDate& inicio, const QDate& fim) {
        // The table name comes from the registry filled in SetUp, so this can't run before it.
        // Codigo restarts at 1 on every call, so a second call in the same test would repeat keys.
        const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        int codigo = 0;
        // Both ends are included. Semana is the ISO week, while AnoSemana is the calendar year;
        // the two can disagree around New Year, which a range from February to July doesn't touch.
        // Integer division puts three weeks in a group: weeks 9, 10 and 11 all give 4, but weeks 1
        // and 2 form a short group 1.
        for (QDate d = inicio; d <= fim; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data, Semana, AnoSemana, nuGrupo) VALUES (%2, 1, %3, %4, %5, %6)")
                          .arg(datas)
                          .arg(++codigo)
                          .arg(TextoSQL(d.toString(Qt::ISODate)))
                          .arg(d.weekNumber())
                          .arg(d.year())
                          .arg(d.weekNumber() / 3 + 1));
    }
};

TEST_F(RelatoriosSemana, EntradaDeMatrizes) {
    const int gilt = r.InsereMatriz(QStringLiteral("E1"), QDate(2024, 4, 1));
    const int comCiclos = r.InsereMatriz(QStringLiteral("E2"), QDate(2024, 4, 2));
    const int doFornecedor0 = r.InsereMatriz(QStringLiteral("E3"), QDate(2024, 4, 3));
    // The three sows differ in what the filters look at: E1 entered with cycle 0, E2 with cycle 2,
    // and E3 has cycle 0 like E1 but supplier 0, so leaving her out can't be put down to the cycle
    // filter.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz = ") + s(gilt));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 2, nuCiclos = 3, flMotivoEntrada = 'R' WHERE cdMatriz = ") + s(comCiclos));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdEntidade = 0, CicloEntrada = 0 WHERE cdMatriz = ") + s(doFornecedor0));
    r.InsereCobertura(comCiclos, 3, QDate(2024, 4, 10));
    r.InsereCobertura(comCiclos, 3, QDate(2024, 5, 1));

    // Null dates mean no period limit. primeiroCiclo counts when filtraCiclo is on: "S" keeps the
    // sow with entry cycle 0, "N" the one with entry cycle 2.
    struct Caso {
        const char* nome;
        QDate inicio, fim;
        bool filtraCiclo;
        const char* primeiroCiclo;
        bool incluiEntidade0;
        QStringList ids;
    };
    const QDate abril(2024, 4, 1), fimAbril(2024, 4, 30);
    const Caso casos[] = {
        {"sem datas lista toda a granja", {}, {}, false, "", false,
         {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("E1"), QStringLiteral("E2")}},
        {"periodo", abril, fimAbril, false, "", false, {QStringLiteral("E1"), QStringLiteral("E2")}},
        {"entraram como leitoas", abril, fimAbril, true, "S", false, {QStringLiteral("E1")}},
        {"entraram com ciclos", abril, fimAbril, true, "N", false, {QStringLiteral("E2")}},
        {"com o fornecedor 0", abril, fimAbril, false, "", true, {QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFiltroEntradaMatrizes f;
        f.dtInicial = c.inicio;
        f.dtFinal = c.fim;
        f.filtraCicloEntrada = c.filtraCiclo;
        f.primeiroCiclo = QLatin1String(c.primeiroCiclo);
        f.incluiEntidade0 = c.incluiEntidade0;
        // The ids are compared in order, so the sort is fixed here: entry date first, then the
        // sow's id.
        f.ordem = QStringLiteral("dtEntrada, M.ID1");
        mrSQLFirebird.RetornaRelEntradaMatrizes(q, f);
        EXPECT_EQ(coluna("IDMatriz"), c.ids);
    }
    TFiltroEntradaMatrizes f;
    // A period of one day, 2 April, leaves E2 alone between E1 on the 1st and E3 on the 3rd, so
    // each column holds a single value.
    f.dtInicial = QDate(2024, 4, 2);
    f.dtFinal = QDate(2024, 4, 2);
    mrSQLFirebird.RetornaRelEntradaMatrizes(q, f);
    EXPECT_EQ(coluna("CicloMatriz"), QStringList{QStringLiteral("3/2")});
    EXPECT_EQ(coluna("MotivoEntrada"), QStringList{QStringLiteral("Reposição")});
    EXPECT_EQ(coluna("nmEstadoReprodutivo"), QStringList{QStringLiteral("Vazia")});
}

TEST_F(RelatoriosSemana, RelatorioDeOcorrencias) {
    // a sow's death and return to heat, a discard of a boar and of a semen record
    const int m = r.InsereMatriz(QStringLiteral("O1"), QDate(2024, 1, 2));
    const int c = r.InsereCobertura(m, 1, QDate(2024, 3, 1));
    // The mounting links the covering to a boar; the last block expects his id, R01, in the
    // Reprodutor column.
    r.InsereMonta(c, 1, QDate(2024, 3, 1));
    TOcorrenciaMatriz rep;
    rep.cdTipoOcorrencia = 3;
    rep.cdOcorrencia = s(novoCodigo(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")));
    rep.cdEmpresa = QStringLiteral("1");
    rep.cdMatriz = s(m);
    // The return to heat carries the key of its covering, from which the report is expected to get
    // the cycle and the days elapsed.
    rep.cdCobertura = s(c);
    rep.dtOcorrencia = QDate(2024, 3, 22);
    mrSQLFirebird.InsereOcorrenciaMatriz(q, rep);
    const int semen = r.InsereReprodutor(QStringLiteral("SEM"), QDate(2024, 1, 5));
    // One boar is marked as semen and R1 explicitly as not semen. Both get a discard (type 2)
    // below, so the boar case can show that the semen one is kept and the other dropped.
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = ") + s(semen));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'N' WHERE cdReprodutor = ") + s(r.R1));
    r.InsereOcorrencia(0, 2, QDate(2024, 3, 5), {}, r.R1);
    r.InsereOcorrencia(0, 2, QDate(2024, 3, 6), {}, semen);

    struct Caso {
        const char* nome;
        const char* animal;
        const char* tipos;
        QStringList tiposVistos;
        bool comFuncionario;
    };
    // An empty tipos isn't the same as listing all types: the sow's discard is missing there, yet
    // appears once "1,2" asks for it.
    const Caso casos[] = {
        // the fixture's sow 101 has a discard (left out) and the gilt heat and return to heat
        {"matrizes sem tipos deixa os descartes de fora", "M", "", {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("5")}, true},
        {"reprodutores: so os descartes de semen", "R", "", {QStringLiteral("2")}, true},
        {"mortes e descartes sem funcionario", "M", "1,2", {QStringLiteral("2")}, false},
        {"repeticao de cio com funcionario", "M", "3", {QStringLiteral("3"), QStringLiteral("3")}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TFiltroRelatorioOcorrencias f;
        f.flAnimal = QLatin1String(k.animal);
        f.tipos = QLatin1String(k.tipos);
        f.ordem = 1;
        QStringList sql;
        mrSQLFirebird.RetornaOcorrenciasRelatorio(sql, f);
        abre(sql);
        QStringList vistos;
        // The report shows type names, so each is looked up to get back its key, which keeps the
        // expectations independent of the wording in the table. Sorting afterwards makes the
        // comparison ignore row order but still count duplicates, such as the two returns to heat.
        for (q.First(); !q.Eof(); q.Next())
            vistos << texto(QStringLiteral("SELECT cdTipoOcorrencia FROM emrTipoOcorrencia WHERE nmTipoOcorrencia = ") +
                            TextoSQL(q.FieldByName(QStringLiteral("nmTipoOcorrencia")).AsString().trimmed()));
        vistos.sort();
        EXPECT_EQ(vistos, k.tiposVistos);
        EXPECT_EQ(q.FieldByName(QStringLiteral("lbFuncionario")).IsNull(), !k.comFuncionario);
        if (k.animal[0] == 'R') EXPECT_EQ(coluna("cdAnimal"), QStringList{QStringLiteral("SEM")});
    }
    // the return to heat of the new sow: its covering, the days since it and the boars
    TFiltroRelatorioOcorrencias f;
    f.flAnimal = QStringLiteral("M");
    f.tipos = QStringLiteral("3");
    // The period singles out the new sow's return to heat on 22 March; type 3 alone would also
    // bring the fixture's. From the covering on 1 March to the 22nd are the 21 days expected in
    // Dias.
    f.dtInicial = QDate(2024, 3, 20);
    f.dtFinal = QDate(2024, 3, 25);
    QStringList sql;
    mrSQLFirebird.RetornaOcorrenciasRelatorio(sql, f);
    abre(sql);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 21);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuCiclo")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Reprodutor")).AsString().trimmed(), QStringLiteral("R01"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmFuncionario")).AsString().trimmed(), QStringLiteral("JOAO"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("lbTipoOcorrencia")).AsString().trimmed(), QStringLiteral("Rep. Cio"));
}

// Without an animal kind the caller is told and the report goes on without that condition.
TEST_F(RelatoriosSemana, RelatorioDeOcorrenciasSemTipoDeAnimalAvisa) {
    QStringList avisos;
    TFiltroRelatorioOcorrencias f;
    f.tipos = QStringLiteral("5");
    QStringList sql;
    mrSQLFirebird.RetornaOcorrenciasRelatorio(sql, f, [&](const QString& t) { avisos << t; });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("O campo flAnimal é obrigatório")});
    abre(sql);
    EXPECT_EQ(q.RecordCount(), 1);  // the fixture's gilt heat
    // no one to tell: nothing breaks
    sql.clear();
    mrSQLFirebird.RetornaOcorrenciasRelatorio(sql, f);
    abre(sql);
    EXPECT_EQ(q.RecordCount(), 1);
}

// The covering report of one production week: the group's farrowing date, the operation
// before each covering and the weaning-to-covering interval.
TEST_F(RelatoriosSemana, CoberturasPorSemana) {
    // The forecasts below add this goal to covering dates, so the test sets it instead of relying
    // on the context's value.
    ContextoGranja.DiasGestacao_R = 114;
    // Wide enough for the first covering in February, the week under test and the farrowing on 25
    // June.
    preencheDatas(QDate(2024, 2, 1), QDate(2024, 7, 31));
    const QDate seg(2024, 3, 4), qua(2024, 3, 6);
    // a gilt, a sow after her weaning and a sow covered again after a return to heat
    const int marra = r.InsereMatriz(QStringLiteral("CA"), QDate(2024, 1, 2));
    const int cMarra = r.InsereCobertura(marra, 1, seg);
    const int desmamada = r.InsereMatriz(QStringLiteral("CB"), QDate(2024, 1, 2));
    const int c1 = r.InsereCobertura(desmamada, 1, QDate(2023, 10, 1));
    // Weaned on 1 March and covered on the 6th: 5 days, the value written to IDCobertura below and
    // expected back in IDC. The other two coverings have none and show null.
    r.InsereDesmame(desmamada, c1, 1, QDate(2024, 3, 1), 10);
    const int cDesmamada = r.InsereCobertura(desmamada, 2, qua);
    r.Executa(QStringLiteral("UPDATE emrCobertura SET IDCobertura = 5 WHERE cdCobertura = ") + s(cDesmamada));
    const int repetida = r.InsereMatriz(QStringLiteral("CC"), QDate(2024, 1, 2));
    const int cPrimeira = r.InsereCobertura(repetida, 1, QDate(2024, 2, 12));
    TOcorrenciaMatriz rep;
    rep.cdTipoOcorrencia = 3;
    rep.cdOcorrencia = s(novoCodigo(QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")));
    rep.cdEmpresa = QStringLiteral("1");
    rep.cdMatriz = s(repetida);
    rep.cdCobertura = s(cPrimeira);
    // The return to heat falls between the coverings of 12 February and 6 March, making it the
    // operation before the second one. Both belong to cycle 1, hence "1/2", while the weaned sow's
    // first covering of cycle 2 reads "2/1".
    rep.dtOcorrencia = seg;
    mrSQLFirebird.InsereOcorrenciaMatriz(q, rep);
    r.InsereCobertura(repetida, 1, qua);
    const QString nomeRepeticao = texto(QStringLiteral("SELECT nmTipoOcorrencia FROM emrTipoOcorrencia WHERE cdTipoOcorrencia = 3"));

    // Monday 4 to Sunday 10 March 2024, ISO week 10. The last argument picks the grouping: 0 for
    // production week, 1 for mating group, 2 for week group.
    const auto abreSemana = [&] { mrSQLFirebird.RetornaCoberturasAgrupadas(q, false, seg, seg.addDays(6), {}, {}, {}, 0); };
    abreSemana();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(coluna("Matriz"), (QStringList{QStringLiteral("CA"), QStringLiteral("CB"), QStringLiteral("CC")}));
    EXPECT_EQ(coluna("OperacaoAnterior"), (QStringList{QStringLiteral("Entrada na Granja"), QStringLiteral("Desmame"), nomeRepeticao}));
    EXPECT_EQ(coluna("IDC"), (QStringList{QStringLiteral("<null>"), QStringLiteral("5"), QStringLiteral("<null>")}));
    EXPECT_EQ(coluna("CicloMatriz"), (QStringList{QStringLiteral("1/1"), QStringLiteral("2/1"), QStringLiteral("1/2")}));
    EXPECT_EQ(coluna("SemanaGrupo"), QStringList(3, QString::number(seg.weekNumber())));
    // no farrowing yet: the mean covering day (4, 6, 6 March: the 5th) plus the gestation goal
    q.First();
    // The forecast belongs to the row, the farrowing date to the group: CA's own covering on 4
    // March gives 26 June, the group's mean day gives 27 June.
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtPrevisaoParto")).AsDate(), seg.addDays(114));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataPartos")).AsDate(), QDate(2024, 3, 5).addDays(114));

    // once one sow farrowed, the mean of the real farrowings
    const QDate parto(2024, 6, 25);
    r.InserePartos(marra, cMarra, 1, parto, 11);
    abreSemana();
    ASSERT_EQ(q.RecordCount(), 3);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName(QStringLiteral("DataPartos")).AsDate(), parto);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ocorrencia")).AsString().trimmed(), QStringLiteral("Parto - 113 dias"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtParto")).AsDate(), parto);

    // the same coverings by week group and by mating group
    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (7, 'BANDA 7', 1)"));
    // The bounds match the reported week, so the same three coverings land in group 7 and both
    // groupings below return three rows.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdGrupoCobertura = 7 WHERE dtCobertura BETWEEN '2024-03-04' AND '2024-03-10'"));
    struct Caso {
        const char* nome;
        int agrupamento;
        QString grupo;
    };
    // Week 10 gives 10 / 3 + 1 = 4 as week group. The mating group must stay last, because the
    // checks after the loop read the result it leaves open in q.
    for (const Caso& c : {Caso{"grupo de semanas", 2, QString::number(seg.weekNumber() / 3 + 1)}, Caso{"grupo de cobertura", 1, QStringLiteral("7")}}) {
        SCOPED_TRACE(c.nome);
        mrSQLFirebird.RetornaCoberturasAgrupadas(q, false, seg, seg.addDays(6), {}, {}, {}, c.agrupamento);
        EXPECT_EQ(coluna("SemanaGrupo"), QStringList(3, c.grupo));
        for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName(QStringLiteral("DataPartos")).AsDate(), parto);
    }
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmGrupoCobertura")).AsString().trimmed(), QStringLiteral("BANDA 7"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DataCoberturas")).AsDate(), QDate(2024, 3, 5));
}

}  // namespace
