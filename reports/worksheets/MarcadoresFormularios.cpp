/*
 * Replaces placeholders in worksheet captions with values of the farm and builds two printed
 * texts, the phases legend and the sow card's task lines. DadosMarcadoresGranja gathers flags,
 * terms and goals into one struct, and SubstituiMarcadoresRebanho and LegendaFases work from that
 * struct alone, apart from today's date and the translations. ListaTarefasFichaMatriz is
 * independent of it and reads a data set of tasks.
 */
#include "reports/worksheets/MarcadoresFormularios.h"

#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/MascaraNumero.h"
#include "reportengine/ConjuntoDados.h"

#include <QRegularExpression>

namespace {

bool s(const QString& flag) { return flag.trimmed() == QLatin1String("S"); }

QString data(const TDadosMarcadores& d, const QDate& dia) {
    if (d.formataData) return d.formataData(dia);
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

// A weight or value with two decimals; "*N" after the placeholder multiplies it first.
QString peso(const QString& texto, double valor) {
    // Only the text between the first and second asterisk is read, and a comma counts as the
    // decimal point. A value of 23.5 with "*10" becomes 235 and with "*2,5" becomes 58.75. An
    // asterisk with no number after it gives 0.
    if (texto.contains(QLatin1Char('*'))) {
        static const QRegularExpression numero(QStringLiteral("^\\s*([0-9]+(?:[.,][0-9]+)?)"));
        const QRegularExpressionMatch m = numero.match(texto.section(QLatin1Char('*'), 1, 1));
        valor *= m.hasMatch() ? m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : 0;
    }
    return FormataMascara(valor, QStringLiteral("0.00"));
}

// flSPS is compared without trimming, unlike the flags read through s(). DadosMarcadoresGranja
// trims it beforehand, and any other code filling the struct has to do the same.
bool terminacaoPorCompra(const TDadosMarcadores& d) { return d.flSPS == QLatin1String("T") && s(d.flRecria); }
bool crechePorPreCreche(const TDadosMarcadores& d) {
    return (d.flSPS == QLatin1String("H") || d.flSPS == QLatin1String("U")) && s(d.flPreCreche);
}

}  // namespace

TDadosMarcadores DadosMarcadoresGranja(const TGlobaisGranja& g) {
    TDadosMarcadores d;
    d.flSPS = g.flSPS.trimmed();
    d.flReproducao = g.flReproducao;
    d.flMaternidade = g.flMaternidade;
    d.flPreCreche = g.flPreCreche;
    d.flCreche = g.flCreche;
    d.flRecria = g.flRecria;
    d.flTerminacao = g.flTerminacao;
    d.nomeID1 = g.ID1.nome;
    d.termoMacho = g.TermoReprodutor();
    d.termoMarra = g.TermoMarra();
    d.IdadeSaida_C = g.Meta(QStringLiteral("IdadeSaida_C"));
    d.PesoSaida_C = g.Meta(QStringLiteral("PesoSaida_C"));
    d.PesoSaida_PC = g.Meta(QStringLiteral("PesoSaida_PC"));
    d.PesoSaida_RC = g.Meta(QStringLiteral("PesoSaida_RC"));
    d.PesoSaida_T = g.Meta(QStringLiteral("PesoSaida_T"));
    // The field is a plain function pointer, so this lambda must not capture anything. The field
    // hoje is left invalid, which makes each substitution use the current day.
    d.formataData = [](const QDate& dia) { return FormataDataCalendario(false, dia); };
    return d;
}

// The result replaces the whole text, not just the placeholder. The order of the tests decides
// when a text holds several: "[Semana] [Data]" gives the date.
QString SubstituiMarcadoresRebanho(const QString& texto, const TDadosMarcadores& d, const QString& semMarcador) {
    const QDate hoje = d.hoje.isValid() ? d.hoje : QDate::currentDate();
    const auto tem = [&](const char* m) { return texto.contains(QLatin1String(m)); };
    // The part after the first semicolon, such as X in "[Racao];X"; empty when there is no
    // semicolon.
    const QString segunda = texto.section(QLatin1Char(';'), 1, 1);
    if (tem("[Data]")) {
        static const QRegularExpression deslocamento(QStringLiteral("([+-])\\s*(\\d+)"));
        int dias = 0;
        const QRegularExpressionMatch m = deslocamento.match(texto);
        if (m.hasMatch()) {
            // Keeping the last nine digits bounds the number before the remainder is taken.
            // "[Data]+7" is a week ahead, while "+300" moves 44 days, since 300 - 256 = 44.
            dias = int(m.captured(2).right(9).toLongLong() % 256);  // the offset is held in a byte
            if (m.captured(1) == QLatin1String("-")) dias = -dias;
        }
        return data(d, hoje.addDays(dias));
    }
    if (tem("[ID1]")) return d.nomeID1;
    if (tem("[Macho]")) return d.termoMacho;
    if (tem("[Marra]")) return d.termoMarra;
    if (tem("[Fase]")) return segunda;
    if (tem("[FaseCompra]")) return terminacaoPorCompra(d) ? QStringLiteral("R") : QStringLiteral("T");
    if (tem("[FaseVenda]")) return s(d.flTerminacao) ? QStringLiteral("T") : QStringLiteral("C");
    if (tem("[FaseMorte]")) return s(d.flCreche) ? QStringLiteral("C") : QStringLiteral("T");
    if (tem("[PesoCompra]")) return peso(texto, d.PesoSaida_C);
    if (tem("[IdadeCompra]")) return QString::number(d.IdadeSaida_C);
    // The cast drops the fraction of the goal, so an age of 63.7 goes back 63 days.
    if (tem("[DataNascCompra]")) return data(d, hoje.addDays(-qint64(d.IdadeSaida_C)));
    if (tem("[PesoVenda]")) return peso(texto, s(d.flTerminacao) ? d.PesoSaida_T : d.PesoSaida_C);
    // The weight is turned into a value before any "*N" applies: a PesoSaida_T of 110 gives
    // 176.00, and with "*2" it gives 352.00.
    if (tem("[ValorVenda]")) return peso(texto, s(d.flTerminacao) ? d.PesoSaida_T * 1.6 : d.PesoSaida_C * 2.44);
    if (tem("[FaseTransf]")) {
        if (terminacaoPorCompra(d)) return QStringLiteral("R");
        return crechePorPreCreche(d) ? QStringLiteral("P") : QStringLiteral("C");
    }
    if (tem("[PesoTransf]")) {
        // Later assignments override earlier ones. The two conditions need different values of
        // flSPS, so at most one of them applies, in line with the phase chosen for "[FaseTransf]".
        double v = d.PesoSaida_C;
        if (crechePorPreCreche(d)) v = d.PesoSaida_PC;
        if (terminacaoPorCompra(d)) v = d.PesoSaida_RC;
        return peso(texto, v);
    }
    if (tem("[Semana]")) {
        // The ISO week and the year it belongs to: the last days of December may be week 1 of the next.
        int ano = 0;
        const int semana = hoje.weekNumber(&ano);
        // Week first, then the year of that week, two digits each: 30 December 2024 falls in week
        // 1 of 2025 and gives "0125".
        return QStringLiteral("%1%2").arg(semana, 2, 10, QLatin1Char('0')).arg(ano % 100, 2, 10, QLatin1Char('0'));
    }
    if (tem("[Racao]") || tem("[Vacina]")) return segunda;
    return semMarcador;
}

QString LegendaFases(const TDadosMarcadores& d) {
    QString r = Traduz(QStringLiteral("Fases")) + QStringLiteral(":  ");
    const auto junta = [&r](const char* texto, const char* chave) {
        // The texts hold accented letters and need fromUtf8, while the keys are plain ASCII. Each
        // piece brings its own separator, so the last one has to be cut at the end.
        r += Traduz(QString::fromUtf8(texto), QLatin1String(chave)) + QStringLiteral("  -  ");
    };
    if (s(d.flReproducao)) {
        junta("PR=Plantel Reprodutivo", "LEGENDA PLANTEL REPRODUTIVO");
        junta("REP=Reprodução (Cobertura/Gestação)", "LEGENDA REPRODUCAO");
    }
    if (s(d.flMaternidade)) junta("MAT=Maternidade", "LEGENDA MATERNIDADE");
    if (s(d.flPreCreche)) junta("P=Pré-Creche", "LEGENDA PRE-CRECHE");
    if (s(d.flCreche)) junta("C=Creche", "LEGENDA CRECHE");
    if (s(d.flRecria)) junta("R=Recria", "LEGENDA RECRIA");
    if (s(d.flTerminacao)) junta("T=Terminação", "LEGENDA TERMINACAO");
    // Trimming removes the two spaces after the last dash, and the cut of three then takes the
    // dash and the two spaces before it.
    r = r.trimmed();
    r.chop(3);
    return r;
}

void ListaTarefasFichaMatriz(const IConjuntoDados& t, int tamanho, QStringList& nomes, QStringList& datas) {
    nomes.clear();
    datas.clear();
    if (t.NumLinhas() == 0) return;
    // Both lists grow only through this lambda, which keeps them the same length and each date
    // blank level with its task.
    const auto linha = [&](const QString& nome, const QString& data) {
        nomes << nome;
        datas << data;
    };
    const QString branco = QStringLiteral("_____/_____/_____");
    QString tipo = t.Valor(0, QStringLiteral("TipoAnimal")).toString();
    linha(tipo, {});
    linha({}, {});
    linha(t.Valor(0, QStringLiteral("nmTarefa")).toString().left(tamanho), branco);
    // Each task is preceded by an empty line, and a new kind adds an empty line and its heading.
    // Tasks x and y of kind A and z of kind B give nine lines: A, empty, x, empty, y, empty, B,
    // empty, z. Only the previous kind is compared, so ungrouped rows would repeat headings.
    for (int i = 1; i < t.NumLinhas(); ++i) {
        const QString novo = t.Valor(i, QStringLiteral("TipoAnimal")).toString();
        if (novo != tipo) {
            tipo = novo;
            linha({}, {});
            linha(tipo, {});
        }
        linha({}, {});
        linha(t.Valor(i, QStringLiteral("nmTarefa")).toString().left(tamanho), branco);
    }
}
