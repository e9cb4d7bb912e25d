// The work schedule queries (see mrSQLPlanilhaTrabalho.h).
#include "data/reports/mrSQLPlanilhaTrabalho.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
// The clearing, the inserts and the final SELECT all use this one name, so they work on the same
// table.
const QString kTabela = QStringLiteral("PlanilhaTrabalho");

// A text written into the statement as a VARCHAR (a bare literal is a CHAR, padded in IIF).
QString lit(const QString& texto, int tamanho = 100) { return TmrCustomSQL::ComoTexto(s().getFormatedString(texto), tamanho); }
// Translated without keyboard marks.
QString tr(const QString& texto) { return Traduz(texto).remove(QLatin1Char('&')); }
QString cal(const QString& x) { return s().GetSQLDataCalendario(x, ContextoGranja.TipoCalendario()); }
QString texto(const QString& x, int tamanho = 10) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS VARCHAR(") + QString::number(tamanho) + QStringLiteral("))"); }
// The task's day: the reference date plus the task's first day.
QString diaTarefa(const QString& referencia) { return QStringLiteral("DATEADD(DAY, P.Inicio, ") + referencia + QLatin1Char(')'); }

// Labels prepared once per build.
struct TRotulos {
    QString racao = tr(QStringLiteral("Ração")) + QStringLiteral(": ");
    QString vacina = tr(QStringLiteral("Vacina")) + QStringLiteral(": ");
    QString medicamento = tr(QStringLiteral("Medicamento")) + QStringLiteral(": ");
    QString quant = tr(QStringLiteral("Quant")) + QStringLiteral(": ");
    QString observacao = tr(QStringLiteral("Observação")) + QStringLiteral(": ");
    QString kg = tr(QStringLiteral("kg"));
};

// One group's columns, in the order of the work table's column list below.
struct TColunas {
    // Each member is an SQL expression, not a value. Those without a NULL default have to be
    // filled by the group, since an empty one would leave two commas in a row in the SELECT list.
    QString dtTarefa, animal, legenda = QStringLiteral("NULL"), quantidade, cdFase, nmFase, intervalo;
    QString nm1, c1, nm2, c2, nm3, c3, nm4, c4, nm5 = QStringLiteral("NULL"), c5 = QStringLiteral("NULL"), nmDias, dias;
    QString maeDeLeite = QStringLiteral("NULL");
};

// INSERT ... SELECT matches columns by position, so this list and the SELECT in insere must change
// together. The ordinals in that statement's ORDER BY count the same positions: 2 is dtTarefa, 13
// is Coluna1.
const QString kColunasTabela = QStringLiteral(
    "(cdPlanilhaTrabalho, dtTarefa, Animal, Tarefa, Legenda, CampoRelacionado, Quantidade, Obs, cdFase, nmFase, Intervalo, "
    "nmColuna1, Coluna1, nmColuna2, Coluna2, nmColuna3, Coluna3, nmColuna4, Coluna4, nmColuna5, Coluna5, nmDias, Dias, MaeDeLeite, Inicio)");

// Writes the groups of one build into the work table. It holds the query, the span and the
// translated labels, offers the SQL pieces the groups share, and runs each statement through
// insere. The pieces rely on the aliases joined there, such as P, TT, RA and VA, so they are valid
// only inside that statement.
class TConstrutor {
public:
    TConstrutor(TvdQuery& query, const QDate& inicio, const QDate& fim) : m_query(query), m_inicio(inicio), m_fim(fim) {}

    // A ration takes precedence over a vaccine when a task has both. Of the tasks with a vaccine,
    // kind 2 is labelled as vaccine and the others as medicine; with neither the text is empty.
    QString campoRelacionado() const {
        return QStringLiteral("IIF(RA.cdRacao IS NOT NULL, ") + lit(r.racao) + QStringLiteral(" || RA.nmRacao, IIF(VA.cdVacina IS NOT NULL, ") +
               QStringLiteral("IIF(P.cdTarefaPlanilhaTrabalho = 2, ") + lit(r.vacina) + QStringLiteral(", ") + lit(r.medicamento) +
               QStringLiteral(") || VA.nmVacina, ''))");
    }
    // The quantity with its unit; the lactation group writes no unit where the task has
    // none, the other groups then write no quantity text at all.
    QString quantidade(bool unidadeVaziaEmBranco) const {
        // A quantity above 1 adds an s, so 2 with the unit dose reads doses.
        const QString unidade = QStringLiteral("TRIM(P.Unidade) || IIF(P.Quantidade > 1, CAST('s' AS VARCHAR(1)), CAST('' AS VARCHAR(1)))");
        // A NULL unit makes the concatenation NULL, and that NULL runs through the whole quantity
        // text; the COALESCE test stops this for the group that passes true.
        const QString semRacao = unidadeVaziaEmBranco
                                     ? QStringLiteral("IIF(COALESCE(TRIM(P.Unidade), '') = '', '', ") + unidade + QLatin1Char(')')
                                     : unidade;
        // Kind 1 shows kg whatever unit the task holds. A quantity that is zero, negative or NULL
        // fails the test and gives an empty text.
        return QStringLiteral("IIF(P.Quantidade > 0, ") + lit(r.quant) + QStringLiteral(" || ") +
               s().GetSQLFormatFloat(QStringLiteral("P.Quantidade"), QStringLiteral("#,##0.00")) + QStringLiteral(" || ' ' || IIF(P.cdTarefaPlanilhaTrabalho = 1, ") +
               lit(r.kg) + QStringLiteral(", ") + semRacao + QStringLiteral("), '')");
    }
    QString obs() const {
        return QStringLiteral("IIF(COALESCE(TRIM(P.Obs), '') <> '', ") + lit(r.observacao) + QStringLiteral(" || P.Obs, '')");
    }
    // "<name><separator><first day>[ - <last day>] <unit>"
    static QString intervalo(const QString& nome, const QString& separador) {
        // With the name Idade, the separator ': ', days 5 and 10 and the unit dias this reads
        // Idade: 5 - 10 dias; without a last day it reads Idade: 5 dias. A missing unit becomes
        // empty instead of turning the text into NULL.
        return nome + QStringLiteral(" || ") + lit(separador) + QStringLiteral(" || ") + texto(QStringLiteral("P.Inicio")) +
               QStringLiteral(" || IIF(P.Fim IS NOT NULL, ' - ' || ") + texto(QStringLiteral("P.Fim")) +
               QStringLiteral(", '') || ' ' || COALESCE(TT.unidade, '')");
    }
    static QString identificacao() {
        // The second identification is optional: 123 and A give 123 - A, and without it just 123.
        return QStringLiteral("M.ID1 || IIF(COALESCE(M.ID2, '') <> '', ' - ' || M.ID2, '')");
    }
    static QString salaBaia() {
        // The dash depends on the room alone, so a stall without a room is shown as its bare
        // number.
        return QStringLiteral("COALESCE(S.nmSala, '') || IIF(S.nmSala IS NOT NULL, CAST(' - ' AS VARCHAR(3)), CAST('' AS VARCHAR(1))) || COALESCE(M.nuBaia, '')");
    }
    // Column 5 of the sow groups: the location when the farm places sows in rooms.
    static void localizacao(TColunas& c) {
        if (!LocalizacaoAM(ContextoGranja.flLocalizacao)) return;
        c.nm5 = lit(tr(QStringLiteral("Localização")));
        c.c5 = salaBaia();
    }
    QString periodo(const QString& dia) const {
        // Both ends count as inside the span. insere passes the whole date expression, because a
        // WHERE cannot refer to a SELECT alias.
        return dia + QStringLiteral(" BETWEEN ") + s().getFormatedDate(m_inicio) + QStringLiteral(" AND ") + s().getFormatedDate(m_fim);
    }

    // One INSERT ... SELECT into the work table; `origem` joins the animals (alias M or L) to
    // the tasks P, their kind T and their interval TT.
    void insere(const TColunas& c, const QStringList& origem, const QStringList& filtros, const QString& identificacaoOrdem) {
        // The group supplies its joins, filters and last sort key; the farm, visibility and span
        // conditions are added here, so they hold for every group. A task enters for an animal or
        // lot when its day falls in the span: reference day 100 with first day 5 gives day 105.
        QStringList l{QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(kTabela) + QLatin1Char(' ') + kColunasTabela,
                      QStringLiteral("SELECT P.cdPlanilhaTrabalho, ") + c.dtTarefa + QStringLiteral(", ") + c.animal + QStringLiteral(", T.nmTarefa, ") +
                          c.legenda + QStringLiteral(", ") + campoRelacionado() + QStringLiteral(", ") + c.quantidade + QStringLiteral(", ") + obs() +
                          QStringLiteral(", ") + c.cdFase + QStringLiteral(", ") + c.nmFase + QStringLiteral(", ") + c.intervalo + QStringLiteral(","),
                      c.nm1 + QStringLiteral(", ") + c.c1 + QStringLiteral(", ") + c.nm2 + QStringLiteral(", ") + c.c2 + QStringLiteral(", ") + c.nm3 +
                          QStringLiteral(", ") + c.c3 + QStringLiteral(", ") + c.nm4 + QStringLiteral(", ") + c.c4 + QStringLiteral(", ") + c.nm5 +
                          QStringLiteral(", ") + c.c5 + QStringLiteral(", ") + c.nmDias + QStringLiteral(", ") + c.dias + QStringLiteral(", ") +
                          c.maeDeLeite + QStringLiteral(", P.Inicio"),
                      QStringLiteral("FROM emrPlanilhaTrabalho AS P"),
                      QStringLiteral("INNER JOIN emrTarefaPlanilhaTrabalho AS T ON P.cdTarefaPlanilhaTrabalho = T.cdTarefaPlanilhaTrabalho")};
        // The group's joins come first; ration and vaccine are LEFT JOINed so that a task with
        // neither is kept.
        l << origem << QStringLiteral("LEFT JOIN efabRacao AS RA ON P.cdRacao = RA.cdRacao")
          << QStringLiteral("LEFT JOIN emrVacina AS VA ON P.cdVacina = VA.cdVacina") << QStringLiteral("WHERE P.") + FiltroEmpresa()
          // a task the farm switched off stays out; rows older than the switch count as shown
          << QStringLiteral("AND COALESCE(P.flMostrar, 'S') = 'S'")
          << QStringLiteral("AND ") + periodo(c.dtTarefa) << filtros
          << QStringLiteral("ORDER BY P.flAnimal, T.nmTarefa, 2, ") + identificacaoOrdem;
        // The caller's query is reused for each statement, so it is closed before its text
        // changes. ExecSQL is used because the INSERT returns no rows.
        m_query.Close();
        m_query.SQL() = l;
        m_query.ExecSQL();
    }

    TRotulos r;

private:
    TvdQuery& m_query;
    QDate m_inicio, m_fim;
};

// Columns shared by the sow groups: the animal term and identification, and the location.
TColunas colunasMatriz(const QString& cdFase, const QString& animal, const QString& dtTarefa, const QString& intervalo,
                       const QString& quantidade) {
    // Leaves columns 2 to 4 and the days unset; the calling group has to fill them before insere.
    TColunas c;
    c.dtTarefa = dtTarefa;
    c.animal = lit(animal);
    c.quantidade = quantidade;
    c.cdFase = cdFase;
    c.nmFase = lit(RetornaNomeFase(cdFase.toInt()).toUpper());
    c.intervalo = intervalo;
    c.nm1 = lit(tr(QStringLiteral("Matriz")));
    c.c1 = TConstrutor::identificacao();
    TConstrutor::localizacao(c);
    return c;
}

QString origemMatrizes(const QString& matrizes, const QString& juncaoTipo) {
    // The text starts at the table or subquery, so the caller writes INNER JOIN in front. TT is
    // joined strictly, so a task without a matching interval row produces nothing; the room is
    // optional.
    return matrizes + QStringLiteral(" AS M ON P.cdEmpresa = M.cdEmpresa\nINNER JOIN emrTarefaTipoAnimal AS TT ON ") + juncaoTipo +
           QStringLiteral("\nLEFT JOIN emrSala AS S ON M.cdSala = S.cdSala");
}

// Comparing the first letter lets a kind such as G1 use the interval row of G.
const QString kPrimeiraLetra = QStringLiteral("TT.flAnimal = SUBSTRING(P.flAnimal FROM 1 FOR 1)");

// Fills phase 0 in two statements that split the sows by nuCiclos: those at 0 get the tasks of
// kind 'M', those above 0 get the others. Both look up the interval row under TT.cdFase = 1,
// although the tasks are stored under phase 0.
void marrasEVazias(TConstrutor& b) {
    const QString quant = b.quantidade(false);
    // gilts, counted from the farm entry ('S') or from birth
    {
        const QString daEntrada = QStringLiteral("(P.flDiasGranjaMarra = 'S')");
        // The name, the date, the labels and the day count go through this same test, which keeps
        // them in step within a row.
        const auto seEntrada = [&](const QString& sim, const QString& nao) {
            return QStringLiteral("IIF(") + daEntrada + QStringLiteral(", ") + sim + QStringLiteral(", ") + nao + QLatin1Char(')');
        };
        const QString nome = seEntrada(lit(tr(QStringLiteral("Dias na granja"))), QStringLiteral("TT.nmIntervalo"));
        TColunas c = colunasMatriz(QStringLiteral("0"), tr(ContextoGranja.Termo(1).plural).toUpper(),
                                   diaTarefa(seEntrada(QStringLiteral("M.dtEntrada"), QStringLiteral("M.dtNascimento"))),
                                   TConstrutor::intervalo(nome, QStringLiteral(":")), quant);
        c.nm1 = lit(tr(ContextoGranja.Termo(1).singular));
        c.nm2 = c.c2 = c.nm4 = c.c4 = QStringLiteral("NULL");
        c.nm3 = seEntrada(lit(tr(QStringLiteral("Entrada Granja"))), lit(tr(QStringLiteral("Data Nascimento"))));
        c.c3 = seEntrada(cal(QStringLiteral("M.dtEntrada")), cal(QStringLiteral("M.dtNascimento")));
        c.nmDias = seEntrada(lit(tr(QStringLiteral("Dias na granja"))), lit(tr(QStringLiteral("Idade"))));
        c.dias = seEntrada(s().GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")), s().GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento")));
        b.insere(c, {QStringLiteral("INNER JOIN ") + origemMatrizes(QStringLiteral("emrMatriz"), kPrimeiraLetra + QStringLiteral(" AND TT.cdFase = 1"))},
                 {QStringLiteral("AND P.cdFase = 0"), QStringLiteral("AND P.flAnimal = 'M'"), QStringLiteral("AND M.nuCiclos = 0"),
                  QStringLiteral("AND M.flSituacao = 'A'"), QStringLiteral("AND M.flEstadoReprodutivo = 'V'")},
                 QStringLiteral("13"));
    }
    // empty sows, counted from their last operation
    {
        TColunas c = colunasMatriz(QStringLiteral("0"), tr(QStringLiteral("MATRIZES VAZIAS")).toUpper(), diaTarefa(QStringLiteral("M.DataUltimaOperacao")),
                                   TConstrutor::intervalo(QStringLiteral("TT.nmIntervalo"), QStringLiteral(":")), quant);
        c.nm2 = lit(tr(QStringLiteral("Última Operacao")));
        c.c2 = QStringLiteral("M.UltimaOperacao");
        c.nm3 = lit(tr(QStringLiteral("Data")));
        c.c3 = cal(QStringLiteral("M.DataUltimaOperacao"));
        c.nm4 = lit(tr(QStringLiteral("Ciclo")));
        c.c4 = texto(QStringLiteral("M.nuCiclos"));
        c.nmDias = lit(tr(QStringLiteral("Dias vazia")));
        c.dias = QStringLiteral("M.Dias");
        b.insere(c,
                 {QStringLiteral("INNER JOIN ") +
                  origemMatrizes(s().RetornaSubconsultaMatrizesVazias(), kPrimeiraLetra + QStringLiteral(" AND TT.cdFase = 1"))},
                 {QStringLiteral("AND P.cdFase = 0"), QStringLiteral("AND COALESCE(P.flAnimal, '') <> 'M'"), QStringLiteral("AND M.nuCiclos > 0"),
                  QStringLiteral("AND M.flSituacao = 'A'"), QStringLiteral("AND M.flEstadoReprodutivo = 'V'")},
                 QStringLiteral("13"));
    }
}

// Fills phase 1 in two statements over the same covered sows. The first handles the general tasks;
// the second adds the G1 tasks under a heading of their own, only for sows with nuCiclos equal to
// 1. Such a sow can appear in both.
void gestantes(TConstrutor& b) {
    const QString animal = tr(QStringLiteral("MATRIZES GESTANTES")).toUpper();
    const auto colunas = [&](const QString& nomeAnimal) {
        TColunas c = colunasMatriz(QStringLiteral("1"), nomeAnimal, diaTarefa(QStringLiteral("M.dtCobertura")),
                                   TConstrutor::intervalo(QStringLiteral("TT.nmIntervalo"), QStringLiteral(": ")), b.quantidade(false));
        c.nm2 = c.c2 = lit(QString());
        c.nm3 = lit(tr(QStringLiteral("Data da cobertura")));
        c.c3 = cal(QStringLiteral("M.dtCobertura"));
        c.nm4 = lit(tr(QStringLiteral("Ciclo")));
        c.c4 = texto(QStringLiteral("M.nuCiclos"));
        c.nmDias = lit(tr(QStringLiteral("Dias de Gestação")));
        c.dias = QStringLiteral("M.Dias");
        return c;
    };
    const QString cobertas = s().RetornaSubconsultaMatrizesCobertas();
    // the kind matched whole: a first-gestation task ("G1") has no interval row of its own
    b.insere(colunas(animal), {QStringLiteral("INNER JOIN ") + origemMatrizes(cobertas, QStringLiteral("TT.flAnimal = P.flAnimal AND TT.cdFase = P.cdFase"))},
             {QStringLiteral("AND P.cdFase = 1")}, QStringLiteral("13"));
    b.insere(colunas(animal + QStringLiteral(" (") + tr(QStringLiteral("1º PARTO")).toUpper() + QLatin1Char(')')),
             {QStringLiteral("INNER JOIN ") + origemMatrizes(cobertas, kPrimeiraLetra + QStringLiteral(" AND TT.cdFase = P.cdFase"))},
             {QStringLiteral("AND P.cdFase = 1"), QStringLiteral("AND P.flAnimal = 'G1'"), QStringLiteral("AND M.nuCiclos = 1")},
             QStringLiteral("13"));
}

// Fills phase 2 with sow tasks ('L'), litter tasks ('C') or both, in one statement whose labels
// and dates switch per task. At least one flag must be true, or the kind list becomes IN (), which
// is not valid SQL; the caller's condition ensures this.
void lactantes(TConstrutor& b, bool tarefasMatriz, bool tarefasLeitegada) {
    // litter tasks counted from the litter's mean birth date, the others from the farrowing
    const QString daMedia = QStringLiteral("(P.flAnimal = 'C' AND P.flIdadeMediaLeitao = 'S')");
    const QString leitegada = QStringLiteral("(P.flAnimal = 'C')");
    const auto se = [](const QString& condicao, const QString& sim, const QString& nao) {
        return QStringLiteral("IIF(") + condicao + QStringLiteral(", ") + sim + QStringLiteral(", ") + nao + QLatin1Char(')');
    };
    // Litter tasks counted from the farrowing get the lactation label; sow tasks and litter tasks
    // counted from the mean birth date keep the interval's own name.
    const QString nome = se(QStringLiteral("(P.flAnimal = 'C' AND COALESCE(P.flIdadeMediaLeitao, 'N') <> 'S')"),
                            lit(tr(QStringLiteral("Tempo de lactação"))), QStringLiteral("TT.nmIntervalo"));
    TColunas c = colunasMatriz(QStringLiteral("2"), QString(), diaTarefa(se(daMedia, QStringLiteral("M.dtMediaNascimento"), QStringLiteral("M.dtInicioParto"))),
                               TConstrutor::intervalo(nome, QStringLiteral(": ")), b.quantidade(true));
    c.animal = se(leitegada, lit(tr(QStringLiteral("LEITÕES")).toUpper()), lit(tr(QStringLiteral("MATRIZES LACTANTES")).toUpper()));
    c.legenda = lit(QStringLiteral("(*) ") + tr(QStringLiteral("Mãe de leite")));
    c.maeDeLeite = QStringLiteral("IIF(M.flMaeDeLeite = 'S', CAST('*' AS VARCHAR(1)), CAST('' AS VARCHAR(1)))");
    c.nm2 = lit(QString());
    c.c2 = QStringLiteral("NULL");
    c.nm3 = se(daMedia, lit(tr(QStringLiteral("Data de nascimento"))), lit(tr(QStringLiteral("Data do parto"))));
    c.c3 = se(daMedia, cal(s().GetSQLDateTimeToDate(QStringLiteral("M.dtMediaNascimento"))), cal(QStringLiteral("M.dtInicioParto")));
    // The cycle belongs to the sow, so litter rows leave this column blank.
    c.nm4 = se(leitegada, lit(QString()), lit(tr(QStringLiteral("Ciclo"))));
    c.c4 = se(leitegada, lit(QString()), texto(QStringLiteral("M.nuCiclos")));
    // This overrides what colunasMatriz set: column 5 is filled here on any farm, with room and
    // stall where LocalizacaoAM holds and with the room name alone elsewhere.
    c.nm5 = lit(tr(QStringLiteral("Localização")));
    c.c5 = LocalizacaoAM(ContextoGranja.flLocalizacao) ? TConstrutor::salaBaia() : QStringLiteral("S.nmSala");
    c.nmDias = se(daMedia, lit(tr(QStringLiteral("Idade"))), lit(QStringLiteral("Dias Lactação")));
    c.dias = se(daMedia, QStringLiteral("M.IdadeLeitoes"), QStringLiteral("M.Dias"));
    QStringList tipos;
    if (tarefasMatriz) tipos << QStringLiteral("'L'");
    if (tarefasLeitegada) tipos << QStringLiteral("'C'");
    b.insere(c,
             {QStringLiteral("INNER JOIN ") +
              origemMatrizes(s().RetornaSubconsultaMatrizesLactantes(), QStringLiteral("TT.flAnimal = P.flAnimal AND TT.cdFase = P.cdFase"))},
             {QStringLiteral("AND P.cdFase = 2"), QStringLiteral("AND M.flSituacao = 'A'"), QStringLiteral("AND M.flEstadoReprodutivo = 'L'"),
              QStringLiteral("AND P.flAnimal IN (") + tipos.join(QStringLiteral(", ")) + QLatin1Char(')')},
             QStringLiteral("13"));
}

// Fills the growing phases, 3 upwards, counting from the lot's mean birth date. An empty fase
// takes them all; otherwise only its first character is used, which the caller has checked to be a
// digit.
void lotes(TConstrutor& b, const QString& fase) {
    TColunas c;
    c.dtTarefa = diaTarefa(s().GetSQLDateTimeToDate(QStringLiteral("D.DataNasc")));
    c.animal = QStringLiteral("IIF(P.cdFase = 6, ") + lit(tr(ContextoGranja.Termo(2).plural).toUpper()) + QStringLiteral(", ") +
               lit(QStringLiteral("LEITÕES")) + QLatin1Char(')');
    c.quantidade = b.quantidade(false);
    c.cdFase = QStringLiteral("P.cdFase");
    // Built from the inside out: phase 6 is the fallback and the loop wraps 5, then 4, then 3
    // around it. The result tests 3 first, and a phase that is none of 3, 4 or 5 gets the name of
    // phase 6.
    QString nome = lit(RetornaNomeFase(6).toUpper());
    for (int f = 5; f >= 3; --f)
        nome = QStringLiteral("IIF(P.cdFase = ") + QString::number(f) + QStringLiteral(", ") + lit(RetornaNomeFase(f).toUpper()) + QStringLiteral(", ") + nome +
               QLatin1Char(')');
    c.nmFase = nome;
    c.intervalo = TConstrutor::intervalo(QStringLiteral("TT.nmIntervalo"), QStringLiteral(": "));
    c.nm1 = lit(tr(QStringLiteral("Lote")));
    c.c1 = QStringLiteral("L.nmLote");
    c.nm2 = c.c2 = lit(QString());
    c.nm3 = lit(tr(QStringLiteral("Data de Entrada")));
    c.c3 = cal(QStringLiteral("H.dtEntrada"));
    c.nm4 = lit(tr(QStringLiteral("Saldo")));
    c.c4 = texto(QStringLiteral("SL.Saldo"), 20);
    c.nmDias = lit(tr(QStringLiteral("Idade")));
    c.dias = s().GetSQLDiasAteHoje(s().GetSQLDateTimeToDate(QStringLiteral("D.DataNasc")));
    // flSituacao is compared with the phase number as text, so this keeps only lots standing in
    // the task's own phase: a lot with '4' gets the phase 4 tasks.
    QStringList filtros{QStringLiteral("AND P.cdFase > 2"), QStringLiteral("AND L.flSituacao = ") + texto(QStringLiteral("P.cdFase"), 2)};
    if (!fase.isEmpty()) filtros << QStringLiteral("AND P.cdFase = ") + fase.left(1);
    // All these joins are strict, so a lot without a balance row, a history row or a mean birth
    // date for the phase gets no tasks.
    b.insere(c,
             {QStringLiteral("INNER JOIN emrLote AS L ON P.cdEmpresa = L.cdEmpresa"),
              QStringLiteral("INNER JOIN ") + TmrCustomSQL::RetornaSaldoFaseLote() + QStringLiteral(" AS SL ON SL.cdLote = L.cdLote AND SL.cdFase = P.cdFase"),
              QStringLiteral("INNER JOIN emrHistoricoLote AS H ON H.cdLote = L.cdLote AND H.cdFase = P.cdFase"),
              QStringLiteral("INNER JOIN ") + s().RetornaNascimentoMedioLotes() + QStringLiteral(" AS D ON D.cdLote = L.cdLote AND D.cdFase = P.cdFase"),
              QStringLiteral("INNER JOIN emrTarefaTipoAnimal AS TT ON TT.cdFase = P.cdFase AND TT.flAnimal = P.flAnimal")},
             filtros, QStringLiteral("L.nmLote"));
}

// The columns shared by the task lists of a phase; `data` is the lot's mean birth date as a
// literal (empty: no dates) and `quantidade` the quantity expression.
QStringList colunasTarefas(const QString& data, const QString& quantidade) {
    // Without a date the date columns become NULL but keep their places, so the result has the
    // same columns in either case.
    const bool comData = !data.isEmpty();
    const QString inicio = comData ? diaTarefa(data) : QStringLiteral("NULL");
    // A task without P.Fim gets a NULL end date, and the interval text below then shows the start
    // alone.
    const QString fim = comData ? QStringLiteral("DATEADD(DAY, P.Fim, ") + data + QLatin1Char(')') : QStringLiteral("NULL");
    // Kind 1 is completed by its ration, kinds 2 and 3 by the vaccine name, and the others by
    // nothing; the full task name adds parentheses only when there is something to put in them.
    const QString complemento = QStringLiteral("IIF(P.cdTarefaPlanilhaTrabalho = 1, COALESCE(RA.nmRacao, ''), ") +
                                QStringLiteral("IIF(P.cdTarefaPlanilhaTrabalho IN (2, 3), COALESCE(VA.nmVacina, ''), ''))");
    const QString intervalo = comData ? cal(inicio) + QStringLiteral(" || IIF(P.Fim IS NOT NULL, ' - ' || ") + cal(fim) + QStringLiteral(", '')")
                                      : QStringLiteral("NULL");
    // The order matters: columns 2, 3 and 4 are start, end and task name, as the caller's ORDER BY
    // 2, 3, 4 expects. The list ends inside the WHERE, so callers add AND conditions and then the
    // order.
    return {QStringLiteral("SELECT ") + (comData ? data : QStringLiteral("NULL")) + QStringLiteral(" AS DataNasc, ") + inicio +
                QStringLiteral(" AS DataInicio, ") + fim + QStringLiteral(" AS DataFim, T.nmTarefa,"),
            texto(intervalo, 30) + QStringLiteral(" AS Intervalo, ") + complemento + QStringLiteral(" AS Complemento,"),
            quantidade + QStringLiteral(" AS Quantidade,"),
            QStringLiteral("IIF(COALESCE(TRIM(P.Unidade), '') <> '', TRIM(P.Unidade) || IIF(") + quantidade +
                QStringLiteral(" > 1, CAST('s' AS VARCHAR(1)), CAST('' AS VARCHAR(1))), IIF(P.cdTarefaPlanilhaTrabalho = 1, ") + lit(tr(QStringLiteral("kg")), 10) +
                QStringLiteral(", '')) AS Unid, P.Obs,"),
            QStringLiteral("T.nmTarefa || IIF(") + complemento + QStringLiteral(" <> '', ' (' || ") + complemento +
                QStringLiteral(" || ')', '') AS TarefaCompleta"),
            QStringLiteral("FROM emrPlanilhaTrabalho AS P"),
            QStringLiteral("INNER JOIN emrTarefaPlanilhaTrabalho AS T ON P.cdTarefaPlanilhaTrabalho = T.cdTarefaPlanilhaTrabalho"),
            QStringLiteral("LEFT JOIN efabRacao AS RA ON P.cdRacao = RA.cdRacao"),
            QStringLiteral("LEFT JOIN emrVacina AS VA ON P.cdVacina = VA.cdVacina"),
            QStringLiteral("WHERE P.") + FiltroEmpresa()};
}

void abre(TvdQuery& q, const QStringList& l) {
    q.Close();
    q.SQL() = l;
    q.Open();
}

}  // namespace

// Empties the work table, fills it group by group and opens the sorted result on the same query. A
// given fase decides the groups, though the lots also need grupos.leitoesLotes; without one,
// grupos alone decides. Whatever the caller had open on the query is lost.
void TmrSQLPlanilhaTrabalho::RetornaPlanilhaTrabalho(TvdQuery& query, const TProgressoDados& progresso, const QString& fase,
                                                     const TGruposPlanilha& grupos, const QDate& inicio, const QDate& fim, int ordem) {
    if (ordem != 0 && ordem != 1) throw EvdErro(QStringLiteral("Ordem da planilha de trabalho inválida: %1.").arg(ordem));
    // the phase's first character decides the growing phases and enters the lots' statement
    const QString f = fase.trimmed();
    if (!f.isEmpty() && !f[0].isDigit()) throw EvdErro(QStringLiteral("Fase inválida: \"%1\".").arg(fase));
    const QChar primeira = f.isEmpty() ? QChar() : f[0];
    TConstrutor b(query, inicio, fim);

    // Called between stages. When Avanca returns false the build is given up: the table is emptied
    // and EAbortSilencioso ends the method. A failure while emptying is swallowed so that it does
    // not replace that exception.
    const auto passo = [&] {
        if (progresso.Avanca()) return;
        try {
            s().LimpaTabelaTemp(kTabela);
        } catch (const std::exception&) {
            // the table is refilled at the next build anyway
        }
        throw EAbortSilencioso();
    };
    // 6 is the number of passo calls below; a new stage has to change both.
    progresso.Inicia(6, 0);
    passo();
    try {
        // Has to come before the first insert, or rows of an earlier build would show up in the
        // result.
        s().LimpaTabelaTemp(kTabela);
    } catch (const std::exception&) {
        // an old table that cannot be emptied: the inserts below say what is wrong
    }
    passo();
    const bool semFase = f.isEmpty();
    if (f == QLatin1String("0") || (semFase && grupos.marrasVazias)) marrasEVazias(b);
    passo();
    if (f == QLatin1String("1") || (semFase && grupos.gestantes)) gestantes(b);
    passo();
    // Only the first character counts here, so a longer code beginning with 2 also selects the
    // lactation group, with sow and litter tasks both on.
    const bool maternidade = primeira == QLatin1Char('2');
    if (maternidade || (semFase && (grupos.lactantes || grupos.leitoesLotes)))
        lactantes(b, maternidade || grupos.lactantes, maternidade || grupos.leitoesLotes);
    passo();
    if (grupos.leitoesLotes && (semFase || (primeira >= QLatin1Char('3') && primeira <= QLatin1Char('6')))) lotes(b, f);
    passo();

    // Rows are sorted by phase, first day, group and task; ordem then decides what comes first
    // within a task: 0 puts the date before the identification, 1 the identification before the
    // date.
    abre(query, {QStringLiteral("SELECT P.*, ") + lit(tr(QStringLiteral("Tarefa")) + QStringLiteral(": ")) + QStringLiteral(" || P.Tarefa AS Tarefa2, ") +
                     lit(RetornaTextoPeriodoRebanho(inicio, fim), 200) + QStringLiteral(" AS Data"),
                 QStringLiteral("FROM ") + RetornaTabelaTemp(kTabela) + QStringLiteral(" AS P"),
                 QStringLiteral("ORDER BY cdFase, inicio, Animal, Tarefa, cdPlanilhaTrabalho, ") +
                     (ordem == 0 ? QStringLiteral("dtTarefa, Coluna1") : QStringLiteral("Coluna1, dtTarefa"))});
}

// Lists the tasks of a phase for one lot, with dates and the lot's quantities, or without a lot
// the plain tasks of the phase. Both lookups run on the query that receives the final result, so
// their values are taken first.
void TmrSQLPlanilhaTrabalho::RetornaTarefasPlanilhaTrabalho(TvdQuery& query, const QString& lote, const QString& fase) {
    if (lote.trimmed().isEmpty()) {
        RetornaTarefasFase(query, fase);
        return;
    }
    const QDate nascimento = RetornaNascimentoMedioLoteFase(query, lote, fase);
    const int entradas = RetornaEntradasLoteFase(query, lote, fase);
    // Without a usable birth date the list goes out undated and is sorted by the task's day
    // numbers instead of by calendar dates.
    const bool comData = TmrCustomSQL::DataInformada(nascimento);
    // feed is scheduled per animal: the lot's quantity is every animal that entered it
    const QString quantidade = QStringLiteral("IIF(P.cdTarefaPlanilhaTrabalho = 1, P.Quantidade * ") + QString::number(entradas) +
                               QStringLiteral(", P.Quantidade)");
    // A ration of 2.5 per animal with 120 entries gives 300; the other kinds keep the quantity as
    // it stands.
    QStringList l = colunasTarefas(comData ? s().getFormatedDate(nascimento) : QString(), quantidade);
    l << QStringLiteral("AND P.cdFase = ") + TmrCustomSQL::CodigoSQL(fase)
      << (comData ? QStringLiteral("ORDER BY 2, 3, 4") : QStringLiteral("ORDER BY P.Inicio, P.Fim, T.nmTarefa"));
    abre(query, l);
}

void TmrSQLPlanilhaTrabalho::RetornaTarefasFase(TvdQuery& query, const QString& fase) {
    QStringList l = colunasTarefas(QString(), QStringLiteral("P.Quantidade"));
    l << QStringLiteral("AND P.cdFase = ") + TmrCustomSQL::CodigoSQL(fase);
    abre(query, l);
}

// Counts only positive movements, so exits do not lower the figure: 100 in and 30 out still gives
// 100. The query is closed afterwards, which frees it for the caller's next statement.
int TmrSQLPlanilhaTrabalho::RetornaEntradasLoteFase(TvdQuery& query, const QString& lote, const QString& fase) {
    abre(query, {QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("), QStringLiteral("  SELECT SUM(qtAnimais) AS EntradasLote"),
                 QStringLiteral("  FROM emrMovAnimais"), QStringLiteral("  WHERE ") + FiltroEmpresa(),
                 QStringLiteral("  AND cdLote = ") + TmrCustomSQL::CodigoSQL(lote), QStringLiteral("  AND cdFase = ") + TmrCustomSQL::CodigoSQL(fase),
                 QStringLiteral("  AND qtAnimais > 0"), QStringLiteral(") AS tbl1")});
    const int entradas = query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("EntradasLote")).AsInteger());
    query.Close();
    return entradas;
}

QDate TmrSQLPlanilhaTrabalho::RetornaNascimentoMedioLoteFase(TvdQuery& query, const QString& lote, const QString& fase) {
    return s().RetornaDataNascimentoMediaLote(query, ContextoGranja.cdEmpresa, lote, fase, QDate());
}
