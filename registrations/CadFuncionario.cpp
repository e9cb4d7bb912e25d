/*
 * Converts working hours between text and minutes, checks how an employee's day is divided among
 * the phases, and saves employees, their shares and installations. Hours are typed per phase but
 * stored as percentages of the day: GravaFuncionario turns time into a share, and
 * LeRateioFuncionario with HorasDoRateio turns it back. MinutosHora underlies both directions as
 * well as ValidaRateio, so its results for blank and unreadable text matter throughout. The saves
 * do not validate, so ValidaRateio has to be asked before GravaFuncionario.
 */
#include "registrations/CadFuncionario.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

// Accepts one to three hour digits and exactly two minute digits: "7:30" gives 450, while "7:5"
// and "7:60" give -1. Hours have no upper limit beyond their three digits. Callers must keep -1
// out of sums and divisions.
int MinutosHora(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    static const QRegularExpression hora(QStringLiteral("^(\\d{1,3}):(\\d{2})$"));
    const QRegularExpressionMatch m = hora.match(t);
    if (!m.hasMatch()) return -1;
    const int minutos = m.captured(2).toInt();
    if (minutos > 59) return -1;
    return m.captured(1).toInt() * 60 + minutos;
}

// Negative input shows as "00:00". The hours grow past two digits when needed: 450 gives "07:30"
// and 6000 gives "100:00".
QString TextoMinutos(int minutos) {
    minutos = qMax(0, minutos);
    return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Unreadable text counts as no time, for the day as for a phase. With "08:00" a day and phases of
// "05:00" and "02:00", the sum is 420 against 480 and the second message reports 08:00 and 07:00.
// Blank everywhere is accepted, since both totals are 0.
TRecusaRateio ValidaRateio(const QString& horasDia, const THorasFases& fases) {
    const int dia = qMax(0, MinutosHora(horasDia));
    int soma = 0;
    bool algumaFase = false;
    for (const QString& f : fases) {
        const int m = MinutosHora(f);
        if (m > 0) {
            soma += m;
            algumaFase = true;
        }
    }
    TRecusaRateio r;
    // Tested before the sums, because a day with no phase hours would also fail the comparison
    // below and get the less helpful message.
    if (dia > 0 && !algumaFase) {
        r.mensagem = Traduz(QStringLiteral("Você deve preencher quantas horas por dia o funcionário trabalha em cada "
                                           "fase/instalação de sua granja."));
        return r;
    }
    if (soma != dia) {
        r.mensagem = Traduz(QStringLiteral("A soma das horas de trabalho por fase deve ser igual ao total de horas de trabalho "
                                           "por dia (%p horas). A soma atual está em %p horas."));
        // Each call fills the first %p still left, so the daily total has to go in before the sum,
        // and a translation must keep both marks in that order.
        r.mensagem.replace(r.mensagem.indexOf(QStringLiteral("%p")), 2, TextoMinutos(dia));
        r.mensagem.replace(r.mensagem.indexOf(QStringLiteral("%p")), 2, TextoMinutos(soma));
        r.focaReproducao = true;
    }
    return r;
}

namespace {

// A number written with a point; blank (or not a number) is NULL.
QString numeroOuNulo(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? vdCustomSQL.getFormatedFloat(v) : QStringLiteral("NULL");
}

// MinutosHora gives 0 for a blank as well as for "00:00", so the blank is tested apart: a blank is
// stored as NULL, "00:00" as a time.
QString horaOuNulo(const QString& texto) {
    const int m = MinutosHora(texto);
    if (texto.trimmed().isEmpty() || m < 0) return QStringLiteral("NULL");
    return vdCustomSQL.getFormatedTime(QTime(0, 0).addSecs(qint64(m) * 60));
}

}  // namespace

void ExcluiRateioFuncionario(TvdConnection& conexao, const QString& cdFuncionario) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLDelete(q, QStringLiteral("emrFuncionarioRateioFase"),
                          {{QStringLiteral("cdFuncionario"), ListaSQL::Codigo(cdFuncionario)}});
}

void GravaFuncionario(TvdConnection& conexao, QChar operacao, const QString& cdFuncionario, const TFuncionario& f) {
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdFuncionario);
    // cdEmpresa is not among the shared fields: it is set on insert, and a rewrite leaves the
    // employee on the same farm.
    const TCamposSQL campos{{QStringLiteral("nmFuncionario"), TextoOuNuloSQL(f.nome)},
                            {QStringLiteral("vlSalario"), numeroOuNulo(f.salario)},
                            {QStringLiteral("peEncargo"), numeroOuNulo(f.encargo)},
                            {QStringLiteral("hrTrabalhoDia"), horaOuNulo(f.horasDia)},
                            {QStringLiteral("flAtivo"), f.ativo ? QStringLiteral("'S'") : QStringLiteral("'N'")}};
    if (operacao == QLatin1Char('I')) {
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrFuncionario"),
                              TCamposSQL{{QStringLiteral("cdFuncionario"), cd},
                                         {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(f.cdEmpresa)}} +
                                  campos);
    } else if (operacao == QLatin1Char('A')) {
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrFuncionario"), campos, {{QStringLiteral("cdFuncionario"), cd}});
        // Done before the daily hours are looked at, so an employee rewritten without daily hours
        // ends up with no shares instead of keeping old ones. cd passes through ListaSQL::Codigo a
        // second time in there.
        ExcluiRateioFuncionario(conexao, cd);
    } else {
        return;
    }
    const int dia = MinutosHora(f.horasDia);
    // Also protects the division below from a day of 0 minutes, and leaves out a day that could
    // not be read (-1).
    if (dia <= 0) return;
    // The position in f.fases is the phase code less one. A blank phase gets no row, whereas
    // "00:00" gets a row with 0. With a day of 480 minutes, a phase of 120 is stored as 25.
    for (int fase = 1; fase <= 6; ++fase) {
        const QString& texto = f.fases[size_t(fase - 1)];
        if (texto.trimmed().isEmpty()) continue;
        const int m = qMax(0, MinutosHora(texto));
        // Drawn inside the loop because each phase row needs a key of its own.
        const qint64 chave = vdCustomSQL.GetMaxField(q, QStringLiteral("emrFuncionarioRateioFase"), QStringLiteral("cdFuncionarioRateioFase")) + 1;
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrFuncionarioRateioFase"),
                              {{QStringLiteral("cdFuncionarioRateioFase"), QString::number(chave)},
                               {QStringLiteral("cdFuncionario"), cd},
                               {QStringLiteral("cdFase"), QString::number(fase)},
                               {QStringLiteral("Rateio"), vdCustomSQL.getFormatedFloat(double(m) / double(dia) * 100.0)}});
    }
}

// Phases without a row are absent from the map, so look them up with find or count; operator[]
// would add them with 0.
std::map<int, double> LeRateioFuncionario(TvdConnection& conexao, const QString& cdFuncionario) {
    std::map<int, double> r;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT cdFase, Rateio FROM emrFuncionarioRateioFase WHERE cdFuncionario = ") +
                                  ListaSQL::Codigo(cdFuncionario));
    while (q.next()) r[q.value(0).toInt()] = q.value(1).toDouble();
    return r;
}

QString HorasDoRateio(const QString& horasDia, double rateio) {
    return TextoMinutos(qRound(qMax(0, MinutosHora(horasDia)) * rateio / 100.0));
}

// Only the descriptions are translated; table and column names must stay as they are.
QStringList IntegridadeFuncionario() {
    return {QStringLiteral("emrCobertura;cdFuncionario;cdFuncionario;") + Traduz(QStringLiteral("Cobertura")),
            QStringLiteral("emrParto;cdFuncionario;cdFuncionario;") + Traduz(QStringLiteral("Parto")),
            QStringLiteral("emrDesmame;cdFuncionario;cdFuncionario;") + Traduz(QStringLiteral("Desmame")),
            QStringLiteral("emrMovAnimais;cdFuncionario;cdFuncionario;") + Traduz(QStringLiteral("Morte de Leitões na Maternidade")),
            QStringLiteral("emrMonta;cdFuncionario;cdFuncionario;") + Traduz(QStringLiteral("Cobertura"))};
}

void GravaInstalacao(TvdConnection& conexao, QChar operacao, const QString& cdInstalacao, const TInstalacao& i) {
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(cdInstalacao);
    // Equipment typed as 3 is stored as 3 and as 0 becomes 1; an installation is stored as 1 even
    // if i.quantidade says 5.
    const int quantidade = i.equipamento && i.quantidade > 0 ? i.quantidade : 1;
    const TCamposSQL campos{
        {QStringLiteral("nmInstalacao"), TextoOuNuloSQL(i.nome)},
        {QStringLiteral("flTipo"), i.equipamento ? QStringLiteral("'E'") : QStringLiteral("'I'")},
        {QStringLiteral("vlInstalacao"), numeroOuNulo(i.valor)},
        {QStringLiteral("VidaUtil"), i.vidaUtil.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(i.vidaUtil)},
        {QStringLiteral("Quantidade"), QString::number(quantidade)},
        {QStringLiteral("dtInicio"), i.inicio.isValid() ? vdCustomSQL.getFormatedDate(i.inicio) : QStringLiteral("NULL")}};
    // As with employees, the farm is written on insert only. An operation other than 'I' or 'A'
    // writes nothing.
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("emrInstalacao"),
                              TCamposSQL{{QStringLiteral("cdInstalacao"), cd},
                                         {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(i.cdEmpresa)}} +
                                  campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrInstalacao"), campos, {{QStringLiteral("cdInstalacao"), cd}});
}
