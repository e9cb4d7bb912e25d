// The work schedule over a small schedule and herd written here, dates counted from today:
// a gilt task from entry and one from birth, an empty-sow task, a first-gestation and a
// gestation task, litter tasks from the mean birth date and from the farrowing, a lactating-sow
// task and a feed task of nursery lots; expected rows worked out by hand.
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLPlanilhaTrabalho.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using TPT = TmrSQLPlanilhaTrabalho;
// Read once, before the tests run, so the rows written by the fixture and the dates the tests
// expect start from the same day even if midnight passes during the run.
const QDate hoje = QDate::currentDate();
// The day/month/two-digit-year form in which the schedule writes dates inside its text columns,
// such as Coluna3 and Intervalo.
QString curta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

// One row of emrPlanilhaTrabalho, filled by position in SetUp, so reordering the fields changes
// the meaning of the task list there. Trailing fields left out keep the defaults below, and
// tarefa() turns a missing fim, a null pointer or a zero code into NULL.
struct TTarefa {
    int cd, tipo, fase;
    const char* animal;
    // Days from the task's reference date, not from today: inicio 45 for a gilt that entered 40
    // days ago falls due in 5 days.
    int inicio;
    // Last day of the interval, counted like inicio. With 5 and 7 the schedule prints "5 - 7
    // dias"; without it only the first day is printed.
    std::optional<int> fim;
    double quantidade = 0;
    const char* unidade = nullptr;
    int racao = 0, vacina = 0;
    // 'S' counts the gilt's days from her entry to the farm, 'N' from her birth.
    const char* desdeEntrada = nullptr;  // flDiasGranjaMarra
    // 'S' counts the litter's days from the mean birth date, 'N' from the farrowing.
    const char* desdeMedia = nullptr;    // flIdadeMediaLeitao
};

// Writes one or two animals or lots for each group of the schedule and nine tasks timed to fall
// due within the 30 days that monta() asks for. The tests then compare either the ordered row keys
// or single cells.
class PlanilhaTrabalho : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        ContextoGranja.flLocalizacao = QStringLiteral("M");
        ContextoGranja.flNome1 = QStringLiteral("L");  // the farm calls its gilts "Leitoa"
        // The task numbers 1 to 9 are used as row keys in every test, so tasks already in the
        // table would collide with them or add rows.
        r.Executa(QStringLiteral("DELETE FROM emrPlanilhaTrabalho"));
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo) VALUES (901, 'VACINA TESTE', 'V')"));
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao) VALUES (901, 'RACAO CRECHE')"));
        r.InsereSala(7, 0);
        r.InsereSala(8, 2);

        // Tasks 1 and 2 both fall due in 5 days by different routes: 45 days from an entry 40 days
        // ago, and 245 days from a birth 240 days ago.
        const int marra = r.InsereMatriz(QStringLiteral("501"), hoje.addDays(-40));  // born 240 days ago
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 7, nuBaia = '3' WHERE cdMatriz = %1").arg(marra));

        // Her last operation was 3 days ago, so task 3, which starts on day 5, falls due in 2
        // days. She gets no room or pen, which leaves her location text empty.
        const int vazia = r.InsereMatriz(QStringLiteral("502"), hoje.addDays(-400));
        estado(vazia, 2, "V");
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, flUltimaOperacao, DataUltimaOperacao) VALUES (%1, 'D', '%2') "
                                 "MATCHING (cdMatriz)")
                      .arg(vazia)
                      .arg(hoje.addDays(-3).toString(Qt::ISODate)));

        // Both sows match task 5 (day 30), due in 10 days for 601 and in 8 for 602. Only 601, in
        // her first cycle, matches task 4 (day 25), due in 5 days.
        gestante(QStringLiteral("601"), 1, -20);
        gestante(QStringLiteral("602"), 2, -22);

        // The farrowing is 10 days old but the mean birth date is 12 days old. The gap shows which
        // date a litter task counts from: task 6 gives 15 - 12 = 3 days ahead, task 7 gives 14 -
        // 10 = 4.
        const int lactante = r.InsereMatriz(QStringLiteral("701"), hoje.addDays(-300));
        const int cob = r.InsereCobertura(lactante, 1, hoje.addDays(-124));
        const int parto = r.InserePartos(lactante, cob, 1, hoje.addDays(-10), 12);
        // The room is written on the farrowing and the pen, further down, on the sow; the expected
        // "SALA 8 - 5" joins the two.
        r.Executa(QStringLiteral("UPDATE emrParto SET cdSala = 8, dtMediaNascimento = '%1' WHERE cdParto = %2")
                      .arg(hoje.addDays(-12).toString(Qt::ISODate))
                      .arg(parto));
        estado(lactante, 1, "L");
        // The 'S' is what puts the "*" and its legend on the litter's row.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flMaeDeLeite = 'S', nuBaia = '5' WHERE cdMatriz = %1").arg(lactante));
        r.InsereResumoMatriz(lactante, cob, parto, 1);

        // nursery lots: 80 there now, 81 closed with animals left in the phase, 82 never stocked
        r.InsereLote(80, QStringLiteral("4"));
        // Gets the same stock and open history as lot 80 below, so its 'F' is what must keep it
        // off the schedule.
        r.InsereLote(81, QStringLiteral("F"));
        // Has no movement at all, for the cases where entries are zero and there is no mean birth
        // date.
        r.InsereLote(82, QStringLiteral("4"));
        // The marker %1 appears twice in the statement and one arg() call fills both, so the lot
        // number also serves as the history row's key. No exit date is written, which leaves the
        // stay open.
        for (int lote : {80, 81}) {
            // Piglets born 30 days ago, so task 9, which starts on day 35, falls due in 5 days.
            grava({lote, 4, QStringLiteral("C"), hoje.addDays(-5), 100, hoje.addDays(-30)});
            r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (%1, 1, %1, 4, '%2')")
                          .arg(lote)
                          .arg(hoje.addDays(-5).toString(Qt::ISODate)));
        }
        // Ten deaths in lot 80 alone separate its balance (100 - 10 = 90, shown as "Saldo") from
        // the animals that entered (100, used to multiply the feed).
        grava({80, 4, QStringLiteral("O"), hoje.addDays(-2), -10, hoje.addDays(-30)});

        // Fields follow the order of TTarefa. Changing a start day moves the due dates worked out
        // in the tests, and can also change the row order or push a row out of the window.
        for (const TTarefa& t : std::initializer_list<TTarefa>{
                 {1, 2, 0, "M", 45, {}, 2, "dose", 0, 901, "S"},
                 {2, 12, 0, "M", 245, {}, 0, nullptr, 0, 0, "N"},
                 {3, 13, 0, "V", 5, 7},
                 {4, 9, 1, "G1", 25, {}},
                 {5, 10, 1, "G", 30, {}},
                 {6, 8, 2, "C", 15, {}, 1, "ml", 0, 0, nullptr, "S"},
                 {7, 7, 2, "C", 14, {}, 0, nullptr, 0, 0, nullptr, "N"},
                 {8, 3, 2, "L", 12, {}},
                 {9, 1, 4, "C", 35, 45, 0.5, nullptr, 901},
             })
            tarefa(t);
    }
    void estado(int matriz, int ciclos, const char* estado) {
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = '%2' WHERE cdMatriz = %3")
                      .arg(ciclos)
                      .arg(QLatin1String(estado))
                      .arg(matriz));
    }
    // diasCobertura is an offset from today, so it must be negative for a past covering. The
    // summary row gets farrowing 0 because this gestation has not ended.
    void gestante(const QString& id, int ciclo, int diasCobertura) {
        const int m = r.InsereMatriz(id, hoje.addDays(-500));
        const int c = r.InsereCobertura(m, ciclo, hoje.addDays(diasCobertura));
        estado(m, ciclo, "G");
        r.InsereResumoMatriz(m, c, 0, ciclo);
    }
    // Texts are put between quotes without escaping, so they must hold no apostrophe. A quantity
    // of 0 is stored as 0, not NULL, and the schedule then prints no quantity.
    void tarefa(const TTarefa& t) {
        const auto texto = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL"); };
        const auto codigo = [](int v) { return v ? QString::number(v) : QStringLiteral("NULL"); };
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, flAnimal, "
                                 "Inicio, Fim, Quantidade, Unidade, cdRacao, cdVacina, flDiasGranjaMarra, flIdadeMediaLeitao) "
                                 "VALUES (%1, 1, %2, %3, '%4', %5, %6, %7, %8, %9, %10, %11, %12)")
                      .arg(t.cd)
                      .arg(t.tipo)
                      .arg(t.fase)
                      .arg(QLatin1String(t.animal))
                      .arg(t.inicio)
                      .arg(t.fim ? QString::number(*t.fim) : QStringLiteral("NULL"))
                      .arg(t.quantidade)
                      .arg(texto(t.unidade), codigo(t.racao), codigo(t.vacina), texto(t.desdeEntrada), texto(t.desdeMedia)));
    }

    // The rows of the open schedule, keyed "task/identification".
    std::map<QString, std::map<QString, QVariant>> linhas() {
        // Both parts of the key are needed: sow 701 has three tasks and task 5 has two sows. A
        // repeated key would overwrite the earlier row unnoticed, so repetitions and order are
        // checked through chaves().
        std::map<QString, std::map<QString, QVariant>> l;
        for (q.First(); !q.Eof(); q.Next()) {
            auto& linha = l[Coluna(QStringLiteral("cdPlanilhaTrabalho")).toString() + QLatin1Char('/') + Coluna(QStringLiteral("Coluna1")).toString()];
            // A column must be in this list before a test can expect it; one left out reads as an
            // invalid value, which would satisfy an expected null.
            for (const char* c : {"dtTarefa", "Animal", "Tarefa", "Legenda", "CampoRelacionado", "Quantidade", "nmFase", "Intervalo", "nmColuna1",
                                  "nmColuna3", "Coluna3", "nmColuna4", "Coluna4", "nmColuna5", "Coluna5", "nmDias", "Dias", "MaeDeLeite",
                                  "Tarefa2"})
                linha[QLatin1String(c)] = Coluna(QLatin1String(c));
        }
        return l;
    }
    // Keeps the query's order and any repeated row, which the map of linhas() loses.
    QStringList chaves() {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << Coluna(QStringLiteral("cdPlanilhaTrabalho")).toString() + QLatin1Char('/') + Coluna(QStringLiteral("Coluna1")).toString();
        return l;
    }
    // Rebuilds the schedule into q for today and the next 30 days. An empty fase takes the groups
    // from the flags, while a given phase selects its own tasks.
    void monta(const QString& fase, const TPT::TGruposPlanilha& grupos, int ordem = 0, const TProgressoDados& progresso = {}) {
        TPT::RetornaPlanilhaTrabalho(q, progresso, fase, grupos, hoje, hoje.addDays(30), ordem);
    }
    static constexpr TPT::TGruposPlanilha todos{true, true, true, true};
};

// One expected cell. The type held by valor decides how it is compared, so a date or a whole
// number must be given as such and not as text.
struct TEsperado {
    const char* linha;
    const char* coluna;
    QVariant valor;
};

TEST_F(PlanilhaTrabalho, CadaGrupoComoContadoAMao) {
    monta({}, todos);
    // lot 81 is closed though it still holds animals in the nursery; the farm's older gilts
    // fall due long before the window
    EXPECT_EQ(chaves(), QStringList({"3/502", "1/501", "2/501", "4/601", "5/602", "5/601", "8/701", "7/701", "6/701", "9/LOTE 80"}));
    auto l = linhas();
    const TEsperado esperados[] = {
        // gilt task counted from the farm entry
        {"1/501", "dtTarefa", hoje.addDays(5)},
        {"1/501", "Animal", "LEITOAS"},
        {"1/501", "nmFase", "PLANTEL REPRODUTIVO"},
        {"1/501", "Tarefa2", "Tarefa: VACINAÇÃO"},
        {"1/501", "CampoRelacionado", "Vacina: VACINA TESTE"},
        {"1/501", "Quantidade", "Quant: 2,00 doses"},
        {"1/501", "Intervalo", "Dias na granja:45 dias"},
        {"1/501", "nmColuna1", "Leitoa"},
        {"1/501", "nmColuna3", "Entrada Granja"},
        {"1/501", "Coluna3", curta(hoje.addDays(-40))},
        {"1/501", "nmDias", "Dias na granja"},
        {"1/501", "Dias", 40},
        {"1/501", "nmColuna5", "Localização"},
        {"1/501", "Coluna5", "SALA 7 - 3"},
        // gilt task counted from birth, no quantity
        {"2/501", "dtTarefa", hoje.addDays(5)},
        {"2/501", "Intervalo", "IDADE DA LEITOA:245 dias"},
        {"2/501", "nmColuna3", "Data Nascimento"},
        {"2/501", "Coluna3", curta(hoje.addDays(-240))},
        {"2/501", "nmDias", "Idade"},
        {"2/501", "Dias", 240},
        {"2/501", "Quantidade", ""},
        // empty sow: from her last operation, with the task's last day
        {"3/502", "dtTarefa", hoje.addDays(2)},
        {"3/502", "Animal", "MATRIZES VAZIAS"},
        {"3/502", "Intervalo", "DIAS APÓS O DESMAME:5 - 7 dias"},
        {"3/502", "nmColuna4", "Ciclo"},
        {"3/502", "Coluna4", "2"},
        {"3/502", "nmDias", "Dias vazia"},
        {"3/502", "Dias", 3},
        {"3/502", "Coluna5", ""},  // no room, no pen
        // first gestation only, with the gestation row's interval
        {"4/601", "dtTarefa", hoje.addDays(5)},
        {"4/601", "Animal", "MATRIZES GESTANTES (1º PARTO)"},
        {"4/601", "Intervalo", "DIAS APÓS A COBERTURA: 25 dias"},
        {"4/601", "nmColuna3", "Data da cobertura"},
        {"4/601", "Dias", 20},
        {"5/602", "dtTarefa", hoje.addDays(8)},
        {"5/602", "Animal", "MATRIZES GESTANTES"},
        // litter counted from the mean birth date
        {"6/701", "dtTarefa", hoje.addDays(3)},
        {"6/701", "Animal", "LEITÕES"},
        {"6/701", "Intervalo", "IDADE DOS LEITÕES: 15 dias"},
        {"6/701", "Quantidade", "Quant: 1,00 ml"},
        {"6/701", "nmColuna3", "Data de nascimento"},
        {"6/701", "Coluna3", curta(hoje.addDays(-12))},
        {"6/701", "nmColuna4", ""},
        {"6/701", "nmDias", "Idade"},
        {"6/701", "Dias", 12},
        {"6/701", "MaeDeLeite", "*"},
        {"6/701", "Legenda", "(*) Mãe de leite"},
        {"6/701", "Coluna5", "SALA 8 - 5"},
        // litter counted from the farrowing
        {"7/701", "dtTarefa", hoje.addDays(4)},
        {"7/701", "Intervalo", "Tempo de lactação: 14 dias"},
        {"7/701", "nmColuna3", "Data do parto"},
        {"7/701", "Coluna3", curta(hoje.addDays(-10))},
        {"7/701", "nmDias", "Dias Lactação"},
        {"7/701", "Dias", 10},
        // the lactating sow herself
        {"8/701", "Animal", "MATRIZES LACTANTES"},
        {"8/701", "Intervalo", "DIAS APÓS O PARTO: 12 dias"},
        {"8/701", "nmColuna4", "Ciclo"},
        {"8/701", "Coluna4", "1"},
        // feed of the nursery lot, from its piglets' mean birth date
        {"9/LOTE 80", "dtTarefa", hoje.addDays(5)},
        {"9/LOTE 80", "Animal", "LEITÕES"},
        {"9/LOTE 80", "nmFase", "CRECHE"},
        {"9/LOTE 80", "CampoRelacionado", "Ração: RACAO CRECHE"},
        {"9/LOTE 80", "Quantidade", "Quant: 0,50 kg"},
        {"9/LOTE 80", "Intervalo", "IDADE DOS LEITÕES: 35 - 45 dias"},
        {"9/LOTE 80", "Coluna3", curta(hoje.addDays(-5))},
        {"9/LOTE 80", "nmColuna4", "Saldo"},
        {"9/LOTE 80", "Coluna4", "90"},
        {"9/LOTE 80", "Dias", 30},
        {"9/LOTE 80", "nmColuna5", QVariant()},
    };
    for (const TEsperado& e : esperados) {
        SCOPED_TRACE(std::string(e.linha) + " " + e.coluna);
        // operator[] creates an empty entry when the row is absent, so a missing row fails its own
        // comparisons instead of throwing. Only an expected null would still pass, and the check
        // of chaves() above covers that.
        const QVariant v = l[QLatin1String(e.linha)][QLatin1String(e.coluna)];
        // The null test comes first because a default QVariant has no type to compare by. An
        // expected "" is a text, not a null, and it accepts both an empty and a null column.
        if (e.valor.isNull()) EXPECT_TRUE(v.isNull());
        else if (e.valor.typeId() == QMetaType::QDate) EXPECT_EQ(v.toDate(), e.valor.toDate());
        else if (e.valor.typeId() == QMetaType::Int) EXPECT_EQ(v.toInt(), e.valor.toInt());
        else EXPECT_EQ(v.toString(), e.valor.toString());
    }
}

// A task the farm switched off leaves every group it would appear in; one left NULL (a row
// older than the switch) is still listed.
TEST_F(PlanilhaTrabalho, TarefaDesligadaNaoApareceEmNenhumGrupo) {
    // The odd tasks take one from each group: gilts, empty sows, gestating sows, litters and
    // nursery lots.
    r.Executa(QStringLiteral("UPDATE emrPlanilhaTrabalho SET flMostrar = 'N' WHERE cdPlanilhaTrabalho IN (1, 3, 5, 7, 9)"));
    r.Executa(QStringLiteral("UPDATE emrPlanilhaTrabalho SET flMostrar = NULL WHERE cdPlanilhaTrabalho = 2"));
    monta({}, todos);
    EXPECT_EQ(chaves(), QStringList({"2/501", "4/601", "8/701", "6/701"}));
    r.Executa(QStringLiteral("UPDATE emrPlanilhaTrabalho SET flMostrar = 'S'"));
    monta({}, todos);
    // Nine tasks make ten rows because task 5 applies to both gestating sows.
    EXPECT_EQ(chaves().size(), 10);
}

TEST_F(PlanilhaTrabalho, SoLeitegadasListaTarefasCELotes) {
    monta({}, {false, false, false, true});
    // The last flag brings the litters and the nursery lots but not the lactating sow's own task
    // 8, which appears below once phase 2 is asked for.
    EXPECT_EQ(chaves(), QStringList({"7/701", "6/701", "9/LOTE 80"}));
    // a phase's own report: the phase decides, the flags but the last one are not read
    monta(QStringLiteral("2"), {false, false, false, true});
    EXPECT_EQ(chaves(), QStringList({"8/701", "7/701", "6/701"}));
    monta(QStringLiteral("4"), {true, true, true, true});
    EXPECT_EQ(chaves(), QStringList({"9/LOTE 80"}));
    // No task was written for phase 5, so the result is an empty schedule and not an error.
    monta(QStringLiteral("5"), {true, true, true, true});
    EXPECT_TRUE(chaves().isEmpty());
    monta(QStringLiteral("0"), {false, false, false, false});
    EXPECT_EQ(chaves(), QStringList({"3/502", "1/501", "2/501"}));
}

TEST_F(PlanilhaTrabalho, OrdemPorDataOuIdentificacaoOutraRecusada) {
    monta(QStringLiteral("1"), {}, 0);
    // By date, 602 (due in 8 days) comes before 601 (due in 10); by identification, below, the two
    // change places. Task 4 stays first in both orders.
    EXPECT_EQ(chaves(), QStringList({"4/601", "5/602", "5/601"}));
    monta(QStringLiteral("1"), {}, 1);
    EXPECT_EQ(chaves(), QStringList({"4/601", "5/601", "5/602"}));
    EXPECT_THROW(monta(QStringLiteral("1"), {}, 2), EvdErro);
    // The phase must be a bare code; one that brings its own quotes is refused.
    EXPECT_THROW(monta(QStringLiteral("'4'"), todos), EvdErro);
    // refused before anything was done: the last schedule is still there
    Abre(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("PlanilhaTrabalho")));
    // The three rows are those of the last accepted call, ordered by identification.
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
}

TEST_F(PlanilhaTrabalho, SeisPassosEUmCancelamentoDeixaATabelaVazia) {
    int passos = 0;
    TProgressoDados progresso;
    // Never reaches 99, so this callback only counts the steps and lets the schedule finish.
    progresso.avanca = [&] { return ++passos != 99; };
    monta({}, todos, 0, progresso);
    EXPECT_EQ(passos, 6);

    passos = 0;
    // The first three calls return true and the fourth returns false. The count staying at 4 shows
    // that no further step is announced after the cancellation.
    progresso.avanca = [&] { return ++passos < 4; };  // cancelled once gilts and gestating sows are written
    EXPECT_THROW(monta({}, todos, 0, progresso), EAbortSilencioso);
    EXPECT_EQ(passos, 4);
    Abre(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("PlanilhaTrabalho")));
    // The table still exists but holds neither the rows written before the cancellation nor those
    // of the complete schedule built first.
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
}

TEST_F(PlanilhaTrabalho, TarefasDoLoteContamDoNascimentoMedioEPorAnimalQueEntrou) {
    EXPECT_EQ(TPT::RetornaEntradasLoteFase(q, QStringLiteral("80"), QStringLiteral("4")), 100);  // the death is no entry
    // A lot without movements gives zero, not an error.
    EXPECT_EQ(TPT::RetornaEntradasLoteFase(q, QStringLiteral("82"), QStringLiteral("4")), 0);
    EXPECT_EQ(TPT::RetornaNascimentoMedioLoteFase(q, QStringLiteral("80"), QStringLiteral("4")), hoje.addDays(-30));

    TPT::RetornaTarefasPlanilhaTrabalho(q, QStringLiteral("80"), QStringLiteral("4"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Coluna(QStringLiteral("DataNasc")).toDate(), hoje.addDays(-30));
    // Piglets 30 days old and a task from day 35 to day 45: it starts in 5 days and ends in 15.
    EXPECT_EQ(Coluna(QStringLiteral("DataInicio")).toDate(), hoje.addDays(5));
    EXPECT_EQ(Coluna(QStringLiteral("DataFim")).toDate(), hoje.addDays(15));
    EXPECT_EQ(Coluna(QStringLiteral("Intervalo")).toString(), curta(hoje.addDays(5)) + QStringLiteral(" - ") + curta(hoje.addDays(15)));
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("Quantidade")).toDouble(), 50);  // 0.5 kg for each of the 100 that entered
    // The task was stored without a unit; a feed task falls back to kg.
    EXPECT_EQ(Coluna(QStringLiteral("Unid")).toString(), QStringLiteral("kg"));
    EXPECT_EQ(Coluna(QStringLiteral("TarefaCompleta")).toString(), QStringLiteral("RAÇÃO (RACAO CRECHE)"));

    // A lot never stocked still lists the phase's task, but with nothing to multiply by (0.5 × 0)
    // and no birth date to count from.
    TPT::RetornaTarefasPlanilhaTrabalho(q, QStringLiteral("82"), QStringLiteral("4"));
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("Quantidade")).toDouble(), 0);
    EXPECT_TRUE(Coluna(QStringLiteral("DataNasc")).isNull());
    EXPECT_TRUE(Coluna(QStringLiteral("DataInicio")).isNull());

    // With no lot given, the quantity stays as stored on the task, per animal, and the dates are
    // null.
    TPT::RetornaTarefasPlanilhaTrabalho(q, {}, QStringLiteral("2"));
    std::map<QString, QString> unidades;
    for (q.First(); !q.Eof(); q.Next()) {
        EXPECT_TRUE(Coluna(QStringLiteral("DataInicio")).isNull());
        unidades[Coluna(QStringLiteral("nmTarefa")).toString()] =
            Coluna(QStringLiteral("Quantidade")).toString() + QLatin1Char('|') + Coluna(QStringLiteral("Unid")).toString();
    }
    EXPECT_EQ(unidades, (std::map<QString, QString>{{"APLICAÇÃO DE FERRO", "1|ml"}, {"CASTRAÇÃO", "0|"}, {"MEDICAÇÃO", "0|"}}));
}

}  // namespace
