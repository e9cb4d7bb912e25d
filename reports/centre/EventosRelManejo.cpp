/*
 * Supplies the callbacks a printed herd report calls while it lays out: titles, filter lines, goal
 * colours, visibility, positions and computed texts. Registra builds the table through registros
 * and hands each entry to the report; the entries hold the shared TEventosRelManejo and read its
 * context at print time, so the context must be filled before printing. Attempt counts, stripes
 * and the age sum are running state kept in that object, and they start again when the layout pass
 * changes. Goal colours and means read their numbers back from printed text through leIndice.
 */
#include "reports/centre/EventosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/herd/CoresMeta.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Datas.h"
#include "core/util/Numeros.h"
#include "core/util/Periodos.h"
#include "core/util/Sessao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "reportengine/base/RelatorioBase.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace {

const QString kAux2 = QStringLiteral("ppAux2");

// An index text as a number; false for anything that does not read as one (" - ", "n/d" ...).
bool leIndice(const QString& texto, double& valor) {
    // The Brazilian format is tried first, so "12,5" reads as 12.5; "12.5" fails there and is read
    // by the C locale. The order matters for "1.234", which is 1234 in the first reading and would
    // be 1.234 in the second.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) valor = QLocale::c().toDouble(t, &ok);
    // The C locale also accepts "nan" and "inf", which must not reach a goal comparison or a sum.
    return ok && std::isfinite(valor);
}

// corA is the colour of the good side and corB of the bad side, whichever side of the goal that
// is: where less is better, the callers pass corB as the colour above the goal.
int corA() { return RetornaCorTipoConfig(ContextoGranja.CorAcimaMeta); }
int corB() { return RetornaCorTipoConfig(ContextoGranja.CorAbaixoMeta); }

// Goal kinds of the herd indices: more is better (A at or above the goal, B below) or less is better.
struct TIndice {
    const char* nome;
    // The key under which RetornaCorMetaConfig finds the goal.
    int tipoMeta;
    // True puts corA above the goal and corB below it; false swaps the two.
    bool maisMelhor;
};
// Each name is the one a template binds, so it must match the template's spelling. A new index of
// this sort needs one more row here, and the loop in registros does the rest.
const TIndice kIndices[] = {
    {"eventoPintaIndicePercRepeticaoCio", 2, false},   {"eventoPintaIndiceIDC", 3, false},
    {"eventoPintaIndiceTaxaParicao", 4, true},         {"eventoPintaIndicePartosFemeaAno", 5, true},
    {"eventoPintaIndicePercAbortos", 6, false},        {"eventoPintaIndiceNascidosVivos", 10, true},
    {"eventoPintaIndicePesoNascimento", 11, true},     {"eventoPintaIndiceDesmamados", 12, true},
    {"eventoPintaIndicePesoDesmame", 13, true},        {"eventoPintaIndicePercNatimortos", 14, false},
    {"eventoPintaIndicePercMumificados", 15, false},   {"eventoPintaIndicePercMortosAoNascer", 16, false},
    {"eventoPintaIndiceTotalNascidos", 17, true},      {"eventoPintaIndicePercMorteMaternidade", 18, false},
    {"eventoPintaIndiceIdadeDesmame", 19, false},      {"eventoPintaIndiceDesmamadosFemeaAno", 20, true},
    {"eventoPintaIndiceGPDMaternidade", 21, true},     {"eventoPintaIdadeCobertura", 66, true},
};

// The lot-phase indices: goal kind phase × 10 + offset; the tags of phases 3 to 6.
struct TIndiceFase {
    const char* nome;
    // Phase 4 with offset 2 gives goal kind 42.
    int deslocamento;
    bool maisMelhor;
    // Indexed by phase minus 3, and used when the component's data has no cdFase column. Within
    // one index the tags lie 16 apart from phase to phase.
    int tags[4];
};
const TIndiceFase kIndicesFase[] = {
    {"eventoPintaIndiceGPDFase", 0, true, {82, 98, 114, 130}},
    {"eventoPintaIndiceIdadeSaidaFase", 1, false, {77, 93, 109, 125}},
    {"eventoPintaIndicePesoSaidaFase", 2, true, {78, 94, 110, 126}},
    {"eventoPintaIndicePercMortalidadeFase", 3, false, {81, 97, 113, 129}},
    {"eventoPintaIndiceConvAlimentarFase", 4, false, {84, 100, 116, 132}},
};

// A cdFase column decides alone: an unreadable or out-of-range value gives -1 and the tag is not
// tried. Without the column, tag 98 of the first row is found at index 1 and gives phase 4.
int faseDoComponente(const TComponenteImpresso& c, const TIndiceFase& f) {
    if (c.TemColuna(QStringLiteral("cdFase"))) {
        bool ok = false;
        const int fase = c.Valor(QStringLiteral("cdFase")).toString().trimmed().toInt(&ok);
        return ok && fase >= 3 && fase <= 6 ? fase : -1;
    }
    for (int i = 0; i < 4; ++i)
        if (f.tags[i] == c.Tag()) return i + 3;
    return -1;
}

// A blank value gives an empty string instead of a lone label, and poe in FiltrosRelatorio then
// leaves the entry out.
QString entrada(const QString& rotulo, const QString& valor) {
    return valor.trimmed().isEmpty() ? QString() : Traduz(rotulo) + QStringLiteral(": ") + valor;
}

QString termoPlural(int n) { return ContextoGranja.Termo(n).plural; }

// Mating columns: start and span in millimetres by the farm's number of matings.
void posicaoMonta(int n, double& inicio, double& faixa) {
    switch (n) {
    case 1: inicio = 51.5, faixa = 0; break;
    case 2: inicio = 52.5, faixa = 55; break;
    case 3: inicio = 48.5, faixa = 70; break;
    default: inicio = 45.508, faixa = 69.851; break;
    }
}
int numeroMontas() {
    const int n = ContextoGranja.flNuMontas;
    // A setting outside 1 to 4 counts as 4, which also keeps the division in posicionaMonta away
    // from zero.
    return n >= 1 && n <= 4 ? n : 4;
}
// A mating column: placed and shown up to the farm's number of matings, hidden beyond.
bool posicionaMonta(TComponenteImpresso& c) {
    const int tag = c.Tag();
    // Tag 9 is neither moved nor hidden, and the false result tells the caller to leave its text
    // alone too.
    if (tag == 9) return false;
    const int n = numeroMontas();
    if (tag >= 1 && tag <= n) {
        double inicio, faixa;
        posicaoMonta(n, inicio, faixa);
        c.visivel = true;
        // With 2 matings tag 2 lands at 52.5 + 55 / 2 = 80 mm. The place is worked out from fixed
        // numbers and not from the current one, so printing again does not shift it.
        c.esquerda = inicio + faixa / n * (tag - 1);
        return true;
    }
    // Tags below 1 end here as well as those above the number of matings.
    c.visivel = false;
    return false;
}

}  // namespace

QColor TEventosRelManejo::CorConformeDestino(const QColor& cor) const {
    // The leading :: reaches the free function; without it the name would find this method, which
    // takes one argument.
    return ::CorConformeDestino(static_cast<TEsquemaCor>(contexto.esquemaCor), contexto.destino, cor);
}

int TEventosRelManejo::CorIndiceMeta(int tipoMeta, int corAcima, double valor, int corAbaixo) const {
    // Scheme 0 colours for every destination and scheme 2 for the screen only; everything else
    // gives 0, black, without looking at the goal.
    const bool colore = contexto.esquemaCor == 0 || (contexto.esquemaCor == 2 && contexto.destino == QLatin1String("Screen"));
    if (!colore) return 0;
    // The colour passes through the destination rule and back into a number, because the callers
    // convert the result with CorTColor themselves.
    return static_cast<int>(TColorDaCor(CorConformeDestino(CorTColor(RetornaCorMetaConfig(tipoMeta, corAcima, corAbaixo, valor)))));
}

// Forgets the last covering, the cycle, the count and the pass number together.
void TEventosRelManejo::ZeraTentativas() { m_tentativas = {}; }

// Numbers the coverings within a cycle, relying on the rows coming in print order: coverings 10
// and 11 of cycle 2 followed by 12 of cycle 3 give "2/1", "2/2" and "3/1".
QString TEventosRelManejo::TentativasCiclo(const QVariant& cdCobertura, const QVariant& maeDeLeite, const QVariant& ciclo) {
    TTentativas& t = m_tentativas;
    // Asking again for the covering just handled returns the stored text, so a repeated call does
    // not raise the count.
    if (t.ultimaCobertura.isValid() && cdCobertura.toString() == t.ultimaCobertura.toString()) return t.texto;
    t.ultimaCobertura = cdCobertura;
    // Cycle and count stay as they were, so the next covering of the same cycle goes on from the
    // last attempt.
    if (!maeDeLeite.toString().trimmed().isEmpty()) {
        t.texto.clear();  // a nurse-sow covering: no attempt counted
        return t.texto;
    }
    // A cycle text that is no number counts as cycle 0.
    const int c = ciclo.toString().trimmed().toInt();
    if (c == t.ciclo) ++t.tentativa;
    else {
        t.tentativa = 1;
        t.ciclo = c;
    }
    t.texto = QString::number(t.ciclo) + QLatin1Char('/') + QString::number(t.tentativa);
    return t.texto;
}

QString TEventosRelManejo::TituloRelatorio() const {
    // A title set in TituloHiperlink is used alone, without suffixes; the same field also switches
    // off the optional parts of the sow card further down.
    if (!contexto.TituloHiperlink.isEmpty()) return contexto.TituloHiperlink;
    const TFiltrosRelManejo& f = contexto.filtros;
    // The item's caption comes first and the cases append to it; item 81 fills it in only when it
    // is empty.
    QString t = contexto.tituloItem;
    const QString traco = QStringLiteral(" - ");
    switch (contexto.item) {
    case 4:
        if (f.tipoRelatorio == 2) t += QLatin1Char(' ') + Traduz(QStringLiteral("Pré-Descartados"));
        break;
    case 12:
        if (!f.agrupamentoCobertas.isEmpty()) t += traco + f.agrupamentoCobertas;
        break;
    case 81:  // no tree item: the kind sold names it
        if (t.isEmpty()) t = f.listas.vendaReprodutores ? QStringLiteral("Vendas de Reprodutores") : QStringLiteral("Vendas de Matrizes");
        break;
    case 31: case 34: t += traco + Traduz(QStringLiteral("Pré-Creche"), QStringLiteral("PRE-CRECHE")); break;
    case 41: case 44: t += traco + Traduz(QStringLiteral("Creche"), QStringLiteral("CRECHE")); break;
    case 51: case 54: t += traco + Traduz(QStringLiteral("Recria"), QStringLiteral("RECRIA")); break;
    case 61: case 64: t += traco + Traduz(QStringLiteral("Terminação"), QStringLiteral("TERMINACAO")); break;
    // Other values of tipoRelatorio leave the caption without a suffix.
    case 32: case 42: case 52: case 62:
        if (f.tipoRelatorio == 1) t += traco + Traduz(QStringLiteral("Completo"));
        else if (f.tipoRelatorio == 2) t += traco + Traduz(QStringLiteral("Saldos"));
        break;
    default: break;
    }
    return t;
}

QString TEventosRelManejo::SubTituloRelatorio() const {
    const TFiltrosRelManejo& f = contexto.filtros;
    const int tipo = f.tipoRelatorio;
    // The parentheses go on before the translation, so the text looked up includes them; an empty
    // text stays empty instead of printing "()".
    const auto entre = [](const QString& t) { return t.isEmpty() ? QString() : QLatin1Char('(') + t + QLatin1Char(')'); };
    switch (contexto.item) {
    case 13:
    case 23:
        if (tipo == 1) {
            static const char* const grupos[] = {"comparando raças", "por ciclo reprodutivo", "por tipo de cobertura"};
            // The index is checked before the array is read; outside 0 to 2 there is no subtitle.
            return f.grupoDesempenho >= 0 && f.grupoDesempenho <= 2 ? Traduz(entre(QString::fromUtf8(grupos[f.grupoDesempenho]))) : QString();
        }
        return tipo == 2 ? Traduz(entre(f.textoPeriodoDesempenho)) : QString();
    case 29: {
        QString t = f.textoTipo + QStringLiteral(" (") + f.textoOrdenacao.toLower() + QStringLiteral(") - ") + f.textoMonta;
        if (f.inicio.isValid() || f.fim.isValid()) t += QStringLiteral(" - ") + RetornaTextoPeriodoRebanho(f.inicio, f.fim);
        return Traduz(t);
    }
    case 32: case 42: case 52: case 62: case 80:
        // Without a valid lot date the reference date is printed.
        return Traduz(QStringLiteral("Data")) + QStringLiteral(": ") + FormataData(false, f.dataLotes.isValid() ? f.dataLotes : DataReferencia());
    case 33: case 43: case 53: case 63: case 73:
        return tipo == 1 ? Traduz(entre(f.textoPeriodoDesempenho)) : QString();
    case 83: case 84: return Traduz(entre(f.textoTipo));
    case 85: return RetornaTextoPeriodoRebanho(f.inicio, f.fim);
    default: break;
    }
    // Items 2 and 4 leave the switch through its default branch and are handled here. Item 4 with
    // type 2 gets no subtitle, as its title already says which animals are listed.
    if (contexto.item == 2) {
        static const char* const tipos[] = {"Ativas no Plantel", "Descartadas no Plantel", "Agrupadas por Ciclo",
                                            "Gestantes", "Lactantes", "Vazias"};
        return tipo >= 0 && tipo <= 5 ? Traduz(QString::fromUtf8(tipos[tipo])) : QString();
    }
    if (contexto.item == 4) {
        if (tipo == 0) return Traduz(QStringLiteral("Ativos no Plantel"));
        if (tipo == 1) return Traduz(QStringLiteral("Descartados no Plantel"));
    }
    return {};
}

// Besides returning the line, this reports to two optional callbacks of the context, the location
// column for item 2 and the bare filter text, so calling it has effects beyond the printed
// component.
QString TEventosRelManejo::FiltrosRelatorio() const {
    const TFiltrosRelManejo& f = contexto.filtros;
    QStringList e;
    // Empty entries are dropped here, so the cases below can add a filter without testing whether
    // it was filled in.
    const auto poe = [&e](const QString& t) {
        if (!t.isEmpty()) e << t;
    };
    const QString periodo = RetornaTextoPeriodoRebanho(f.inicio, f.fim);
    switch (contexto.item) {
    case 2: {
        poe(entrada(QStringLiteral("Ciclo"), f.ciclo));
        static const char* const dias[] = {"Dias de gestação", "Dias de lactação", "Dias vazia"};
        // Types 3, 4 and 5 map to entries 0, 1 and 2 of the array, so type 4 prints "Dias de
        // lactação".
        if (f.tipoRelatorio >= 3 && f.tipoRelatorio <= 5)
            poe(entrada(QString::fromUtf8(dias[f.tipoRelatorio - 3]), FormataFaixaDias(f.diasDe, f.diasAte)));
        poe(entrada(QStringLiteral("Raça"), f.raca));
        poe(entrada(QStringLiteral("Procedência"), f.procedencia));
        poe(entrada(QStringLiteral("Localização"), f.localizacao));
        // The settings A and M report the location as shown, all others as hidden.
        const bool local = ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M");
        if (contexto.MostraLocalizacao) contexto.MostraLocalizacao(local);
        break;
    }
    case 3: case 4:
        poe(entrada(QStringLiteral("Raça"), f.raca));
        poe(entrada(QStringLiteral("Procedência"), f.procedencia));
        break;
    case 7:
        // An age of 0 counts as not set and adds no entry.
        if (f.idadeSelecaoMarra > 0)
            poe(entrada(QStringLiteral("Idade de seleção de marrã"),
                        Traduz(QStringLiteral("a partir de %p dias"), QStringLiteral("* FILTRO_A_PARTIR_DE_X_DIAS"))
                            .toLower()
                            .replace(QStringLiteral("%p"), QString::number(f.idadeSelecaoMarra))));
        if (f.idadeCoberturaMarra > 0)
            poe(entrada(QStringLiteral("Idade de 1ª cobertura"),
                        QString::number(f.idadeCoberturaMarra) + QLatin1Char(' ') + Traduz(QStringLiteral("dias"))));
        poe(entrada(QStringLiteral("Raça"), f.raca));
        break;
    case 13: case 23:
        poe(periodo);
        poe(entrada(QStringLiteral("Ciclo"), f.ciclo));
        if (f.racaVisivel) poe(entrada(QStringLiteral("Raça"), f.raca));
        // A cover group replaces what was gathered so far: the period moves into the group's
        // entry, while cycle and breed drop out. The entries below are still added, so the place
        // of this test decides which filters survive.
        if (!f.grupoCobertura.trimmed().isEmpty())
            e = QStringList{periodo + QStringLiteral(" - ") + entrada(QStringLiteral("Grupo de Cobertura"), f.grupoCobertura)};
        poe(entrada(QStringLiteral("Procedência"), f.procedencia));
        if (f.idade1CioDe > 0 || f.idade1CioAte > 0)
            poe(entrada(QStringLiteral("Idade de 1º cio"), FormataFaixaDias(f.idade1CioDe, f.idade1CioAte)));
        poe(entrada(QStringLiteral("Cio de cobertura"), f.cioCobertura));
        if (f.localizacaoVisivel) poe(entrada(QStringLiteral("Localização"), f.localizacao));
        break;
    case 8: case 9:
        poe(periodo);
        if (contexto.item == 9) {
            const QString faixa = FormataFaixaDias(f.idadeDe, f.idadeAte);
            // Put together by hand because this label is translated along with its colon and takes
            // no space after it.
            if (!faixa.isEmpty()) poe(Traduz(QStringLiteral("Idade:")) + faixa);
        }
        if (f.cioSelecionados && !f.cios.isEmpty()) {
            const QStringList cios = f.cios.split(QLatin1Char(','), Qt::SkipEmptyParts);
            // "1,2" prints as "Cios: 1, 2" and "3" as "Cio: 3"; empty parts between commas are
            // skipped.
            poe(entrada(cios.size() > 1 ? QStringLiteral("Cios") : QStringLiteral("Cio"), cios.join(QStringLiteral(", "))));
        }
        break;
    case 17: case 83: case 84: case 85: poe(periodo); break;
    case 24: {
        if (f.quantidade > 0)
            poe(QString::number(f.quantidade) + QLatin1Char(' ') + f.legendaQuantidade +
                (f.textoOrdenacao.isEmpty() ? QString() : QStringLiteral(" (") + f.textoOrdenacao.toLower() + QLatin1Char(')')));
        if (f.selecao > 0) poe(f.textoSelecao);
        static const char* const dias[] = {"Dias de gestação", "Dias de lactação", "Dias vazia"};
        // Choices 1 to 3 read the two limits as days; with any other choice the same two fields
        // hold a range of cycles.
        if (f.selecao >= 1 && f.selecao <= 3) poe(entrada(QString::fromUtf8(dias[f.selecao - 1]), FormataFaixaDias(f.diasDe, f.diasAte)));
        else if (f.diasDe > 0 || f.diasAte > 0) {
            // cycles: the range without the word "dias"
            QString faixa = FormataFaixaDias(f.diasDe, f.diasAte);
            // The pattern matches at the end of the text only and takes the spaces before the word
            // along with it.
            faixa.remove(QRegularExpression(QStringLiteral("\\s*dias$")));
            poe(entrada(QStringLiteral("Ciclo"), faixa));
        }
        if (f.tresOuMaisPartos) poe(Traduz(QStringLiteral("3 ou mais partos")));
        poe(entrada(QStringLiteral("Raça"), f.raca));
        poe(entrada(QStringLiteral("Localização"), f.localizacao));
        break;
    }
    case 33: case 43: case 53: case 63: case 73:
        poe(periodo);
        // The line tells closed lots from entries made in the period, and it is added only for
        // type 0 with at least one lot phase chosen.
        if (contexto.item == 73 && f.tipoRelatorio == 0 && (f.fasePreCreche || f.faseCreche || f.faseRecria || f.faseTerminacao))
            poe(QStringLiteral("  >>> ") + Traduz(f.opcaoMirelGeral == 1 ? QStringLiteral("Lotes fechados no período")
                                                                       : QStringLiteral("Lançamentos realizados no período")));
        if (f.hospitalVisivel)
            poe(QLatin1Char('(') + Traduz(f.considerarHospital ? QStringLiteral("considerando ") : QStringLiteral("não considerando ")) +
                ContextoGranja.TermoHospital().toLower() + QLatin1Char(')'));
        break;
    case 34: case 44: case 54: case 64:
        // For type 0 the period is added even when neither date is set; the other types need at
        // least one date.
        if (f.tipoRelatorio == 0 || f.inicio.isValid() || f.fim.isValid()) poe(periodo);
        break;
    case 25:
        poe(entrada(QStringLiteral("Dias de lactação"), FormataFaixaDias(f.diasDe, f.diasAte)));
        poe(entrada(QStringLiteral("Localização"), f.localizacao));
        break;
    case 74:
    case 76:
        if (f.taxaRetorno > 0)
            poe(entrada(QStringLiteral("Taxa de retorno"), FormataFloat(2, f.taxaRetorno) + QLatin1Char('%')));
        break;
    case 86:
        poe(entrada(QStringLiteral("Raça"), f.raca));
        poe(entrada(QStringLiteral("Fornecedor"), f.fornecedor));
        break;
    case 87:
        poe(periodo);
        poe(entrada(QStringLiteral("Raça"), f.raca));
        break;
    default: break;
    }
    const QString texto = e.join(QString(9, QLatin1Char(' ')));
    // Without filters there is no prefix, and DefineFiltroRelatorio is not called.
    if (texto.isEmpty()) return texto;
    if (contexto.DefineFiltroRelatorio) contexto.DefineFiltroRelatorio(texto);
    // Singular or plural goes by the colons in the text and not by the number of entries, so an
    // entry without a label beside a single labelled one still gives "FILTRO".
    const QString prefixo = texto.count(QLatin1Char(':')) > 1 ? Traduz(QStringLiteral("FILTROS")) : Traduz(QStringLiteral("FILTRO"));
    return prefixo + QStringLiteral(":    ") + texto;
}

QString TEventosRelManejo::IntervaloDatas() const {
    // Items outside this list print no interval at all.
    static const QList<int> itens = {8, 9, 12, 13, 14, 22, 23, 26, 33, 34, 43, 44, 53, 54, 63, 64, 73, 74, 76, 77, 86, 87};
    if (!itens.contains(contexto.item)) return {};
    const TFiltrosRelManejo& f = contexto.filtros;
    QString t;
    if (f.inicio.isValid() || f.fim.isValid()) {
        t = RetornaTextoPeriodoRebanho(f.inicio, f.fim);
        // The forecasts by period say which sows the period lists.
        if ((contexto.item == 22 || contexto.item == 26) && !f.diasMinimos.trimmed().isEmpty())
            t += QStringLiteral(". ") + Traduz(contexto.item == 22 ? QStringLiteral("Matrizes que terão %p dias de gestação")
                                                                   : QStringLiteral("Matrizes com leitões que terão %p dias de idade"))
                                            .replace(QStringLiteral("%p"), f.diasMinimos.trimmed());
    } else {
        // With neither date set, the day limits take the place of the period.
        t = FormataFaixaDias(f.diasDe, f.diasAte);
    }
    // The label is copied first because remove changes the string in place and the filters are
    // read-only here; the & is a caption's shortcut mark and is not meant for print.
    if ((contexto.item == 34 || contexto.item == 44 || contexto.item == 54 || contexto.item == 64) && !f.parceiro.trimmed().isEmpty())
        t += QString(9, QLatin1Char(' ')) + QString(f.rotuloParceiro).remove(QLatin1Char('&')) + QStringLiteral(": ") + f.parceiro.trimmed();
    return t;
}

// The first word is read as the date, the second is kept behind the converted number and further
// words are dropped. A text whose first word is no date comes back unchanged.
QString TEventosRelManejo::DataConformeCalendario(const QString& texto, QChar tipoCalendario) {
    // Every kind but the Gregorian one writes running-day numbers.
    if (tipoCalendario == QLatin1Char('G')) return texto;
    const QStringList partes = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.isEmpty()) return texto;
    const QDate data = TextoParaData(partes.at(0));
    if (!data.isValid()) return texto;
    QString r = QString::number(DateToDataCorrida(data));
    if (partes.size() > 1) r += QLatin1Char(' ') + partes.at(1);
    return r;
}

// Turns "A#x;B" into the lines "A", "   x" and "B". Only the first # of an item splits it, and an
// empty detail adds no line.
QString TEventosRelManejo::FormataTarefas(const QString& tarefas) {
    QStringList linhas;
    for (const QString& item : tarefas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int h = item.indexOf(QLatin1Char('#'));
        if (h < 0) {
            linhas << item;
            continue;
        }
        linhas << item.left(h);
        const QString detalhe = item.mid(h + 1);
        if (!detalhe.isEmpty()) linhas << QStringLiteral("   ") + detalhe;
    }
    return linhas.join(QLatin1Char('\n'));
}

// An empty result means that the two totals agree, and the map callback hides its warning on it.
// With 120 on the map and 115 in stock the text names 120, 115 and a difference of 5.
QString TEventosRelManejo::TextoSaldoMapaMaternidade(int totalMapa, int estoque) {
    if (totalMapa == estoque) return {};
    const QString diferenca = SubstituiParametros(
        Traduz(QStringLiteral("O mapa da maternidade mostra um total de %p leitões. No entanto, o estoque total de leitões na "
                              "maternidade está em %p leitões (diferença de %p leitões).")),
        {QString::number(totalMapa), QString::number(estoque), QString::number(std::abs(totalMapa - estoque))});
    return QLatin1Char('\n') + diferenca + QStringLiteral("\n\n") +
           Traduz(QStringLiteral("Para ajustar o estoque, faça uma contagem dos leitões na maternidade, ajuste o saldo de cada "
                                 "matriz e realize,  se necessário, um acerto de estoque."));
}

// ---------------------------------------------------------------- the registry

namespace {

// One callback name with its function. imp, txt and bnd each fill one of the three function fields
// and leave the others empty, which is how Registra tells the kinds apart.
struct TRegistro {
    QString nome;
    TEventoImpressao impressao;
    TEventoTexto texto;
    TEventoBanda banda;
};

using TEventos = std::shared_ptr<TEventosRelManejo>;

// Names the data set outright, so the value comes from the main set's current row and does not
// depend on the set the component itself prints.
QVariant valorPrincipal(const TComponenteImpresso& c, const QString& principal, const QString& coluna) {
    return c.contexto.ValorCorrente(principal, coluna);
}

// The listing, map and performance callbacks of legends, stripes, weighted means and visibility.
template <class FImp, class FTxt, class FBnd>
void registrosPreparacao(std::vector<TRegistro>&, const TEventos& e, const QString& principal, FImp imp, FTxt txt, FBnd bnd) {
    // Legends: the performance page's box for items 13 and 23, else the general report's.
    const auto legendaGeral = [e] {
        const TContextoRelManejo& x = e->contexto;
        return x.item == 13 || x.item == 23 ? x.filtros.legendaDesempenho : x.filtros.legendaGeral;
    };
    bnd(QStringLiteral("eventoDesempenhoRodapeVisivel"), [e](TBandaImpressa& b) { b.visivel = e->contexto.filtros.legendaDesempenho; });
    imp(QStringLiteral("eventoMirelGeralTextoVisivel"), [legendaGeral](TComponenteImpresso& c) { c.visivel = legendaGeral(); });
    bnd(QStringLiteral("eventoMirelGeralRodapeVisivel"), [legendaGeral](TBandaImpressa& b) { b.visivel = legendaGeral(); });
    imp(QStringLiteral("eventoMirelGeralRodapeVisivel2"), [e, legendaGeral](TComponenteImpresso& c) {
        const TContextoRelManejo& x = e->contexto;
        const TFiltrosRelManejo& f = x.filtros;
        // Both conditions must hold: the tag's section belongs to the report and the legend is
        // switched on. Tags outside 1 to 3 depend on the legend alone.
        bool secao = true;
        switch (c.Tag()) {
        case 1: secao = (x.item == 73 && f.faseReproducao) || x.item == 13; break;
        case 2: secao = (x.item == 73 && f.faseMaternidade) || x.item == 23; break;
        case 3:
            secao = (x.item == 73 && (f.fasePreCreche || f.faseCreche || f.faseRecria || f.faseTerminacao)) || x.item == 33 ||
                    x.item == 43 || x.item == 53 || x.item == 63;
            break;
        default: break;
        }
        c.visivel = secao && legendaGeral();
    });
    imp(QStringLiteral("eventoMapaCoberturasTextoVisivel"), [e](TComponenteImpresso& c) { c.visivel = e->contexto.filtros.legendaMapaCoberturas; });
    // The batch wording needs both a farm that works with groups and the map grouped by 2. The
    // captions below share this test, so they change together.
    const auto porLote = [e] { return UsaGrupos() && e->contexto.filtros.agrupamentoMapaCobertura == 2; };
    txt(QStringLiteral("eventoGetSemanaCoberturaParicao"), [porLote](TComponenteImpresso&, QString& t) {
        t = porLote() ? Traduz(QStringLiteral("Banda de parição")) : Traduz(QStringLiteral("Semana cobertura parição"), QStringLiteral("SEMANA COBERTURA PARICAO"));
    });
    imp(QStringLiteral("eventoGetNomeDiaSemanaMapaCobertura"), [e, porLote](TComponenteImpresso& c) {
        // The setting is passed on plus one, as text: 0 asks for the name of day "1".
        c.texto = porLote() ? Traduz(QStringLiteral("Data Ini.")) : RetornaNomeDiaSemana(QString::number(e->contexto.filtros.diaSemanaMapaCobertura + 1));
    });
    // The map's week captions and first weekday: batch words only on a batch farm grouped by batch.
    for (const auto& [nome, texto] : {std::pair{"eventoTextoSistemaBanda", "Banda do ano"}, std::pair{"eventoTextoSistemaBanda2", "Banda de parição"},
                                      std::pair{"eventoTextoSistemaBanda3", ""}})
        imp(QLatin1String(nome), [porLote, t = QString::fromUtf8(texto)](TComponenteImpresso& c) {
            // Without the batch grouping the template's own caption stays.
            if (!porLote()) return;
            // The third name comes with an empty text and gets "Banda" alone, without the colon of
            // the other two.
            c.texto = t.isEmpty() ? Traduz(QStringLiteral("Banda")) : Traduz(t) + QLatin1Char(':');
        });
    imp(QStringLiteral("eventoGetNomeDiaSemanaMapaCobertura2"), [e, porLote](TComponenteImpresso& c) {
        c.texto = porLote() ? QString() : RetornaNomeDiaSemana(QString::number(e->contexto.filtros.diaSemanaMapaCobertura + 1));
    });
    // White boxes over the map's nursery (tag 4) and finishing (tag 6) columns, shown when the
    // farm has none of those phases.
    imp(QStringLiteral("eventoConfiguraMapaCob"), [e](TComponenteImpresso& c) {
        const TGlobaisGranja& g = ContextoGranja;
        const auto usa = [](const QString& f) { return f == QLatin1String("S"); };
        c.corFundo = Qt::white;
        if (c.Tag() == 4) c.visivel = !usa(g.flPreCreche) && !usa(g.flCreche);
        else if (c.Tag() == 6) c.visivel = !usa(g.flRecria) && !usa(g.flTerminacao);
        // A hidden box needs no adjusting, and only grouping 1 changes the boxes: tag 4 becomes 1
        // mm wider and tag 6 moves 0.3 mm to the right.
        if (!c.visivel || e->contexto.filtros.agrupamentoMapaCobertura != 1) return;
        if (c.Tag() == 4) c.largura += 1;
        else if (c.Tag() == 6) c.esquerda += 0.3;
    });
    // The farrowing day as the farm's week (grouped by week) or cover group number.
    txt(QStringLiteral("eventoGetSemanaParicaoMapaCobertura"), [e](TComponenteImpresso& c, QString& t) {
        // An empty or unreadable value gives an invalid date, for which SemanaParicaoMapaCobertura
        // returns an empty text.
        const QDate data = c.Valor(QStringLiteral("DataPartos")).toDate();
        t = e->SemanaParicaoMapaCobertura(data);
    });
    // The indices a maternity room cannot have, left out while the room filter is on.
    imp(QStringLiteral("eventoFiltroMaternidadeAtivo"), [e](TComponenteImpresso& c) { c.visivel = e->contexto.semFiltroSala; });
    imp(QStringLiteral("eventoMostraSeTemGrupos"), [e](TComponenteImpresso& c) {
        // Hidden in one case only: item 82, outside the consolidated mode, with
        // mortesAproveitaveis off.
        c.visivel = !(!ContextoGranja.Consolidado() && e->contexto.item == 82 && !e->contexto.filtros.mortesAproveitaveis);
    });
    // Hidden when the run goes by closed lots; in the same case the callback below moves the
    // components of tag 0 up.
    imp(QStringLiteral("eventoMostraSaldoInicialFinalMirelGeral"), [e](TComponenteImpresso& c) { c.visivel = !e->UsaLotesFechados(); });
    imp(QStringLiteral("eventoGetTopLotesFechados"), [e](TComponenteImpresso& c) {
        if (e->UsaLotesFechados() && c.Tag() == 0) c.topo -= 3.986;  // the template's own place each print: moved once
    });
    // "Mirel - Geral": each section shown by the sections of the run that printed it.
    imp(QStringLiteral("eventoConfiguraFaseManejoMirelGeral"), [e](TComponenteImpresso& c) {
        // The flags have the form DefineSecoes gives them. Tag 98 follows either sow section,
        // while tag 99 follows indicesMatrizes, which also depends on the production system. Other
        // tags keep their state.
        const TSecoesDesempenho& s = e->contexto.secoes;
        switch (c.Tag()) {
        case 0: c.visivel = s.plantel; break;
        case 1: c.visivel = s.reproducao; break;
        case 2: c.visivel = s.maternidade; break;
        case 3: c.visivel = s.FasesLote(); break;
        case 97: c.visivel = s.hospital; break;
        case 98: c.visivel = s.Matrizes(); break;
        case 99: c.visivel = s.indicesMatrizes; break;
        default: break;
        }
    });
    imp(QStringLiteral("eventoMirelGeralSecaoVisivelFiltroCruzamento"), [e](TComponenteImpresso& c) {
        c.visivel = e->contexto.semFiltroSala;
        // Only fields with a click action go on from here; the visibility above applies to every
        // component bound to this name.
        if (c.modelo.tipo != TTipoComponente::Campo || c.modelo.aoClicar.isEmpty()) return;
        // a clickable value looks like a link on screen only
        const bool tela = c.contexto.Destino() == QLatin1String("Screen") && e->contexto.destino == QLatin1String("Screen");
        c.sublinhado = tela;
        // Colour and underline are set in both cases, so a print for another destination comes out
        // plain black.
        c.corFonte = tela ? QColor(Qt::blue) : QColor(Qt::black);
    });
    // Stock: the grand total only when two or more stocks are listed.
    imp(QStringLiteral("eventoEstoqueMostraTotalGeral"), [e](TComponenteImpresso& c) {
        const TFiltrosRelManejo& f = e->contexto.filtros;
        // Each switch counts as 0 or 1: sows and piglets make 2 and show the total, sows alone
        // make 1 and hide it.
        c.visivel = int(f.estoqueMatrizes) + int(f.estoqueReprodutores) + int(f.estoqueLeitoes) >= 2;
        if (c.Nome() == QLatin1String("lbTotalGeral")) c.texto = QString::number(e->contexto.totalAnimaisEstoque);
    });
    // The sub-report is left out when ppAux has no rows.
    imp(QStringLiteral("eventoPlanilhaTrabalhoSubReportVisivel"),
        [](TComponenteImpresso& c) { c.visivel = c.contexto.NumLinhas(QStringLiteral("ppAux")) > 0; });

    // The sow card's optional parts.
    const auto semHiperlink = [e] { return e->contexto.TituloHiperlink.isEmpty(); };
    imp(QStringLiteral("eventoFichaMatrizEspacoLeitoes"), [e, semHiperlink, principal](TComponenteImpresso& c) {
        // The state column is compared with the translated word, so the data must carry the state
        // in the same language as the report.
        c.visivel = e->contexto.filtros.fichaEspacoLeitoes && semHiperlink() &&
                    valorPrincipal(c, principal, QStringLiteral("EstadoReprodutivo")).toString().trimmed() == Traduz(QStringLiteral("Gestante"));
    });
    // The vaccinations of the printed sow: the sub-report links its rows by the sow's code.
    imp(QStringLiteral("eventoFichaMatrizVacinacao"),
        [e, semHiperlink](TComponenteImpresso& c) { c.visivel = e->contexto.filtros.fichaHistoricoVacinacao && semHiperlink(); });
    imp(QStringLiteral("eventoFichaMatrizVacinacaoPrevisao"),
        [e, semHiperlink](TComponenteImpresso& c) { c.visivel = e->contexto.filtros.fichaPrevisaoVacinacao && semHiperlink(); });
    imp(QStringLiteral("eventoFichaMatrizCausaMorteLeitao"),
        [e, semHiperlink](TComponenteImpresso& c) { c.visivel = e->contexto.filtros.fichaMorteMaternidade && semHiperlink(); });
    imp(QStringLiteral("eventoMostraLabelLeitao"), [](TComponenteImpresso& c) { c.visivel = vdAplicacao.GetSistema() == QLatin1String("12"); });
    // The box shows only for a row that has a covering date.
    imp(QStringLiteral("myCheckBox1Print"), [](TComponenteImpresso& c) { c.visivel = !c.Valor(QStringLiteral("DataCobertura")).toString().trimmed().isEmpty(); });
    imp(QStringLiteral("LinkFichaMatrizPrint"), [](TComponenteImpresso& c) { c.visivel = !c.texto.trimmed().isEmpty(); });
    imp(QStringLiteral("eventoPintaOcorrenciaMatrizesCobertas"), [e](TComponenteImpresso& c) {
        const QVariant parto = c.Valor(QStringLiteral("dtParto"));
        // 16711680 is blue in this number form, where 255 is the red used below. A sow without a
        // farrowing date stays black.
        c.corFonte = e->CorConformeDestino(parto.isNull() || parto.toString().trimmed().isEmpty() ? QColor(Qt::black) : CorTColor(16711680));
    });
    txt(QStringLiteral("eventoGetNomeEmpresa"), [](TComponenteImpresso&, QString& t) { t = vdAplicacao.GetNomeEmpresa(); });
    txt(QStringLiteral("eventoGetNomeSistema"), [](TComponenteImpresso&, QString& t) { t = vdAplicacao.GetNomeSistema(); });
    txt(QStringLiteral("eventoTituloGetText"), [](TComponenteImpresso&, QString& t) { t = Traduz(t); });
    // Leaves the text as it is; the entry makes the name a known callback that Nomes() lists.
    txt(QStringLiteral("eventoGetTextPagina"), [](TComponenteImpresso&, QString&) {});

    // Alternating stripes: grey and white by turns, per shape.
    const auto listra = [e](TComponenteImpresso& c) { c.corFundo = e->ProximaListra(c.Nome(), c.contexto.Passo()); };
    // Other shapes bound to this name are left alone and take no turn in the striping.
    imp(QStringLiteral("ppShape6Print"), [listra](TComponenteImpresso& c) {
        if (c.Nome() == QLatin1String("ppShapeMovPlantel")) listra(c);
    });
    imp(QStringLiteral("eventoPintaPainel"), listra);
    imp(QStringLiteral("ppShape2Print"), listra);
    // A text callback used for its side effect: it colours the background and does not touch the
    // text.
    txt(QStringLiteral("eventoGetCor"), [listra](TComponenteImpresso& c, QString&) { listra(c); });

    // Weighted means, from the texts printed before them in the band.
    const auto numero = [](const TComponenteImpresso& c, const char* nome) {
        // An unreadable or empty text counts as 0, which is why the callbacks below test their
        // divisor before dividing.
        double v = 0;
        return leIndice(c.contexto.TextoComponente(QLatin1String(nome)), v) ? v : 0.0;
    };
    imp(QStringLiteral("eventoListagemCalculaPesoMedio"), [numero](TComponenteImpresso& c) {
        // A total weight of 600 over 25 animals gives 24, printed with three decimals. Without
        // animals the component keeps its text.
        const double animais = numero(c, "ppDBqtAnimais");
        if (animais > 0 && c.Nome() == QLatin1String("ppLmediaPonderada"))
            c.texto = FormataFloat(3, numero(c, "ppDBpesoTotal") / animais);
    });
    // Feeds the sum that evendoCalculaIdadeMedia divides, so it must run before that callback
    // within the same pass.
    imp(QStringLiteral("eventoArmazenaIdadeLeitao"), [e, numero](TComponenteImpresso& c) {
        e->AcumulaIdadeLeitao(numero(c, "ppDBTidadeDesmame"), numero(c, "ppDBTnuDesmamado"), c.contexto.Passo());
    });
    imp(QStringLiteral("evendoCalculaIdadeMedia"), [e, numero](TComponenteImpresso& c) {
        if (c.Nome() != QLatin1String("ppLIdadeMediaLeitao")) return;
        // With 10 piglets weaned at 21 days and 12 at 24 the sum is 210 + 288 = 498, and 498 / 22
        // gives 22.64 days. A simple mean of the two ages would give 22.5.
        const double total = numero(c, "ppDBtotDesmamados");
        c.texto = total <= 0 ? QStringLiteral("0") : FormataFloat(2, e->SomaIdadeLeitao() / total);
    });
    // The unit value of a consumption total; empty for a quantity of 0.
    txt(QStringLiteral("ValorUnitarioGetText"), [numero](TComponenteImpresso& c, QString& t) {
        if (c.Nome() != QLatin1String("SomaValorUnitario")) return;
        const double quantidade = numero(c, "SomaQuantidade");
        t = quantidade == 0 ? QString() : FormataFloat(4, numero(c, "SomaValorTotal") / quantidade);
    });
}

// The callbacks of one report: `principal` is its main data set.
std::vector<TRegistro> registros(const TEventos& ev, const QString& principal, bool paisagemRelatorio) {
    // The table only stores functions. Code outside the lambdas must not depend on the context,
    // because Nomes() calls this with an empty events object.
    std::vector<TRegistro> r;
    // The three helpers hold r by reference, so the copies that registrosPreparacao receives still
    // append to this same vector.
    const auto imp = [&r](const QString& n, TEventoImpressao f) { r.push_back({n, std::move(f), {}, {}}); };
    const auto txt = [&r](const QString& n, TEventoTexto f) { r.push_back({n, {}, std::move(f), {}}); };
    const auto bnd = [&r](const QString& n, TEventoBanda f) { r.push_back({n, {}, {}, std::move(f)}); };
    // The lambdas capture this pointer by value, so the events object lives for as long as the
    // report holds a callback.
    const TEventos e = ev;
    const QColor preto(Qt::black), vermelho = CorTColor(255);

    imp(QStringLiteral("eventoGetTituloRelatorio"), [e](TComponenteImpresso& c) { c.texto = Traduz(e->TituloRelatorio()); });
    imp(QStringLiteral("eventoGetSubTituloRelatorio"), [e](TComponenteImpresso& c) { c.texto = e->SubTituloRelatorio(); });
    imp(QStringLiteral("eventoGetFiltrosRelatorio"), [e](TComponenteImpresso& c) { c.texto = e->FiltrosRelatorio(); });
    imp(QStringLiteral("eventoGetIntervaloDatas"), [e](TComponenteImpresso& c) { c.texto = e->IntervaloDatas(); });
    imp(QStringLiteral("eventoGetNomeReprodutor"), [](TComponenteImpresso& c) { c.texto = ContextoGranja.TermoReprodutor(); });
    imp(QStringLiteral("eventoGetNomeReprodutorPlural"), [](TComponenteImpresso& c) {
        // Tag 1 asks for the same word in capitals.
        c.texto = termoPlural(3);
        if (c.Tag() == 1) c.texto = c.texto.toUpper();
    });
    imp(QStringLiteral("eventoGetNomeMarra"), [e](TComponenteImpresso& c) {
        // Item 1 with phase 0 lists empty sows and gilts together, hence the joined caption in
        // capitals.
        if (e->contexto.item == 1 && e->contexto.fase == 0)
            c.texto = (Traduz(QStringLiteral("MATRIZES VAZIAS")) + QStringLiteral(" / ") + termoPlural(1)).toUpper();
        else c.texto = ContextoGranja.TermoMarra();
    });
    imp(QStringLiteral("eventoGetNomeMarraPlural"), [](TComponenteImpresso& c) { c.texto = termoPlural(1); });
    imp(QStringLiteral("eventoMostraLabelHospital"),
        [](TComponenteImpresso& c) { c.visivel = ContextoGranja.flHospital != QLatin1String("V"); });
    imp(QStringLiteral("eventoMirelSubrelatorioVisivel"), [](TComponenteImpresso& c) {
        const QString s = ContextoGranja.flSPS;
        // Tags 1 and 2 print for systems C, D and U, the other tags for C, H, T and U, so C and U
        // print both sorts.
        c.visivel = (c.Tag() == 1 || c.Tag() == 2) ? QStringList{"C", "D", "U"}.contains(s) : QStringList{"C", "H", "T", "U"}.contains(s);
    });
    imp(QStringLiteral("eventoRelCustoMostraTraco"), [principal](TComponenteImpresso& c) {
        c.visivel = valorPrincipal(c, principal, QStringLiteral("flTraco")).toString() == QLatin1String("S");
    });
    imp(QStringLiteral("eventoMostraMatrizEmVermelho"), [e, principal, preto, vermelho](TComponenteImpresso& c) {
        // A main data set without this column leaves the template's colour as it is.
        if (!c.contexto.TemColuna(principal, QStringLiteral("Tentativas"))) return;
        const int t = valorPrincipal(c, principal, QStringLiteral("Tentativas")).toInt();
        // The first attempt is black, the second and later ones are red.
        c.corFonte = e->CorConformeDestino(t < 2 ? preto : vermelho);
    });
    imp(QStringLiteral("eventoCicloEmVermelho"), [e, preto, vermelho](TComponenteImpresso& c) {
        const int t = c.contexto.ValorCorrente(kAux2, QStringLiteral("Tentativas")).toInt();
        c.corFonte = e->CorConformeDestino(t < 2 ? preto : vermelho);
    });
    for (const auto& [nome, meta] : {std::pair{"eventoVerificaSeEstaAcimaMetaGestacao", &TGlobaisGranja::DiasGestacao_R},
                                     std::pair{"eventoVerificaSeEstaAcimaMetaLactacao", &TGlobaisGranja::DiasLactacao_R}})
        imp(QLatin1String(nome), [e, m = meta, preto, vermelho](TComponenteImpresso& c) {
            // The pointer to member picks the farm's goal, so both callbacks share this code. Only
            // a value above the goal is red; one equal to it, or a text that is no number, prints
            // black.
            double v = 0;
            const bool acima = leIndice(c.Valor(c.modelo.campo).toString(), v) && v > ContextoGranja.*m;
            c.corFonte = e->CorConformeDestino(acima ? vermelho : preto);
        });
    imp(QStringLiteral("eventoFormataTarefas"), [](TComponenteImpresso& c) {
        c.texto = TEventosRelManejo::FormataTarefas(c.contexto.ValorCorrente(kAux2, QStringLiteral("Tarefa")).toString());
    });
    imp(QStringLiteral("eventoGetReprodutorVisivelMonta"), [](TComponenteImpresso& c) { posicionaMonta(c); });
    imp(QStringLiteral("eventoGetNomeReprodutorVisivelMonta"), [](TComponenteImpresso& c) {
        const int tag = c.Tag();
        // A hidden column and tag 9 keep their text.
        if (!posicionaMonta(c)) return;
        const QString funcionario = Traduz(QStringLiteral("Funcionario"));
        // The staff caption can be bound to this callback too; it is recognised by the first four
        // letters of the translated word, in any case, and stays as it is.
        if (c.texto.left(4).compare(funcionario.left(4), Qt::CaseInsensitive) == 0) return;
        // Five letters of the term and the mating's number: a term "Reprodutor" gives "Repro 2"
        // for tag 2.
        c.texto = Traduz(ContextoGranja.TermoReprodutor()).left(5) + QLatin1Char(' ') + QString::number(tag);
    });

    txt(QStringLiteral("eventoGetIdade"), [](TComponenteImpresso&, QString& t) {
        bool ok = false;
        const int dias = t.trimmed().toInt(&ok);
        // Only a whole number is rewritten; any other text passes unchanged.
        if (ok) t = FormataDias(dias);
    });
    txt(QStringLiteral("eventoTextDataConformeCalendario"),
        [](TComponenteImpresso&, QString& t) { t = TEventosRelManejo::DataConformeCalendario(t, Sessao().tipoCalendario); });
    txt(QStringLiteral("eventoGetNumeroTentativasCiclo"), [e, principal](TComponenteImpresso& c, QString& t) {
        // Must come before the count: a new layout pass goes through the same coverings again, and
        // without this the numbers would go on from the previous pass.
        e->ReiniciaNoPasso(c.contexto.Passo());
        t = e->TentativasCiclo(valorPrincipal(c, principal, QStringLiteral("cdCobertura")),
                               valorPrincipal(c, principal, QStringLiteral("MaeDeLeite")),
                               valorPrincipal(c, principal, QStringLiteral("Ciclo")));
    });

    // Goal colours: an empty text keeps its colour; a text that is no number prints black.
    const auto pinta = [e, preto](const std::function<int(double)>& cor) {
        // The wrapped rule gets the parsed number and returns a colour number, so the callbacks
        // built with it differ only in goal kind and colours.
        return [e, preto, cor](TComponenteImpresso& c, QString& t) {
            if (t.isEmpty()) return;
            double v = 0;
            c.corFonte = leIndice(t, v) ? CorTColor(static_cast<quint32>(cor(v))) : preto;
            // Applied last, so that black goes through the destination rule as well.
            c.corFonte = e->CorConformeDestino(c.corFonte);
        };
    };
    txt(QStringLiteral("eventoPintaIndiceDiasGestacao"), pinta([e](double v) {
            // More days than the goal is the bad side. Fewer days are coloured for item 23 only;
            // elsewhere the 0 prints them black.
            return e->CorIndiceMeta(1, corB(), v, e->contexto.item == 23 ? corA() : 0);
        }));
    for (const TIndice& i : kIndices)
        txt(QLatin1String(i.nome), pinta([e, i](double v) {
                return i.maisMelhor ? e->CorIndiceMeta(i.tipoMeta, corA(), v, corB()) : e->CorIndiceMeta(i.tipoMeta, corB(), v, corA());
            }));
    for (const TIndiceFase& f : kIndicesFase)
        txt(QLatin1String(f.nome), [e, f, preto](TComponenteImpresso& c, QString& t) {
            // Set first, so each early return below leaves the component black.
            c.corFonte = preto;
            double v = 0;
            if (t.isEmpty() || !leIndice(t, v)) return;
            const int fase = faseDoComponente(c, f);
            if (fase < 0 && f.deslocamento == 1) return;          // exit age: black without a phase
            if (f.deslocamento == 4 && v <= 0) return;            // conversion: only values above zero
            // Mortality in phase 4 is 4 × 10 + 3 = 43. Without a phase the kind is -1, and
            // RetornaCorMetaConfig decides what that gives.
            const int tipo = fase < 0 ? -1 : fase * 10 + f.deslocamento;
            const int cor = f.maisMelhor ? e->CorIndiceMeta(tipo, corA(), v, corB()) : e->CorIndiceMeta(tipo, corB(), v, corA());
            c.corFonte = CorTColor(static_cast<quint32>(cor));
        });
    // Gestation losses: less is better, the kinds coloured whatever the farm's colour switch says.
    for (const auto& [nome, tipo] : {std::pair{"eventoPintaIndicePercFalsaPrenhez", 67}, std::pair{"eventoPintaIndicePercDescarteGest", 68},
                                     std::pair{"eventoPintaIndicePercMorteGest", 69}})
        txt(QLatin1String(nome), pinta([e, t = tipo](double v) {
                // RetornaCorTipoSempre stands in for corA and corB here; scheme and destination
                // still have their say through CorIndiceMeta.
                return e->CorIndiceMeta(t, RetornaCorTipoSempre(ContextoGranja.CorAbaixoMeta), v,
                                        RetornaCorTipoSempre(ContextoGranja.CorAcimaMeta));
            }));

    // Maternity map: a count as its share of the litter ("Mortos" over the live piglets only).
    const auto percentual = [](const QStringList& partes, const QString& vivos) {
        return [partes, vivos](TComponenteImpresso& c, QString& t) {
            // With 3 stillborn, 1 mummified, none dead at birth and 36 live the litter is 40, so
            // the 3 print as 7.5 percent; 2 "Mortos" over the 36 live ones print as 5.6.
            double total = 0;
            const auto soma = [&](const QString& nome) {
                double v = 0;
                if (leIndice(c.contexto.TextoComponente(nome), v) && v > 0) total += v;
            };
            if (c.modelo.campo.compare(QLatin1String("Mortos"), Qt::CaseInsensitive) == 0) soma(vivos);
            else
                for (const QString& p : partes) soma(p);
            // A sum of 0 becomes 1 to keep the division below defined; a count of 0 then gives 0.
            if (total == 0) total = 1;
            double n = 0;
            // A text that is no number stays as printed.
            if (leIndice(t, n)) t = FormataFloat(1, n * 100 / total);
        };
    };
    txt(QStringLiteral("eventoGetPercentualMapaMaternidade"),
        percentual({"SubTotalNatimortos", "SubTotalMumificados", "SubTotalMortosAoNascer", "TotalVivos"}, "TotalVivos"));
    txt(QStringLiteral("eventoGetPercentualGeralMapaMaternidade"),
        percentual({"TotalGeralNatimortos", "TotalGeralMumificados", "TotalGeralMortosAoNascer", "TotalGeralVivos"},
                   "TotalGeralVivos"));

    // Maternity map: its total ("Saldo") against the piglets of the farrowing unit, when it lists
    // every lactating sow (no day limits, no room). The engine lets a callback write only its
    // own component's text: the template binds it on "lbTexto".
    imp(QStringLiteral("eventoMapaMaternidadeSaldo"), [e](TComponenteImpresso& c) {
        const TContextoRelManejo& x = e->contexto;
        QString aviso;
        // Without a connection there is no stock to compare with either; aviso then stays empty
        // and the warning is hidden.
        if (x.conexao && x.filtros.diasDe == 0 && x.filtros.diasAte == 0 && x.filtros.cdSala.trimmed().isEmpty()) {
            double mapa = 0;
            // A total that cannot be read counts as 0 and is still compared with the stock.
            if (!leIndice(c.contexto.TextoComponente(QStringLiteral("Saldo")), mapa)) mapa = 0;
            TvdQuery q(x.conexao);
            aviso = TEventosRelManejo::TextoSaldoMapaMaternidade(qRound(mapa), TmrSQLEstoqueRebanho::EstoqueLeitoesMaternidade(q));
        }
        const bool difere = !aviso.isEmpty();
        for (const char* nome : {"lbTexto", "lbAtencao", "subReportAux"})
            if (TAjusteComponente* o = c.Outro(QLatin1String(nome))) o->visivel = difere;
        if (c.Nome() == QLatin1String("lbTexto")) {
            c.texto = aviso;
            c.visivel = difere;
        }
    });

    // Words and texts of the listing, map and performance templates.
    const auto traduzFixo = [&txt](const QString& nome, const std::function<QString()> f) {
        // f runs when the component prints, so the translation and the farm's terms are those in
        // force at that moment.
        txt(nome, [f](TComponenteImpresso&, QString& t) { t = f(); });
    };
    traduzFixo(QStringLiteral("eventoGetLegendaMapaCobertura"), [] {
        QStringList l;
        for (const char* t : {"a = aborto", "f = falsa prenhez", "d = descarte", "m = morte", "r = repetição de cio",
                              "v = dois ou mais tipos de ocorrencia"})
            l << Traduz(QString::fromUtf8(t));
        return l.join(QString(15, QLatin1Char(' ')));
    });
    traduzFixo(QStringLiteral("ppLabel4GetText"), [] {
        const QString quinze(15, QLatin1Char(' '));
        return Traduz(QStringLiteral("Legenda")) + QStringLiteral(":   ") + Traduz(QStringLiteral("COS = Cosangüinidade")) + quinze +
               Traduz(QStringLiteral("NA = Cruzamento não autorizado")) + quinze + Traduz(QStringLiteral("JU = Macho já utilizado"));
    });
    traduzFixo(QStringLiteral("eventoListagemLactantesDataParto"),
               [] { return Traduz(QStringLiteral("Data do parto"), QStringLiteral("DATA DO PARTO")) + QStringLiteral(" **"); });
    traduzFixo(QStringLiteral("eventoListagemLactantesDataParto2"),
               [] { return Traduz(QStringLiteral("Data parto"), QStringLiteral("DATA PARTO")) + QStringLiteral(" *"); });
    traduzFixo(QStringLiteral("eventoListagemLactantesLeitoes"),
               [] { return QLatin1Char('(') + Traduz(QStringLiteral("leitoes")).toLower() + QLatin1Char(')'); });
    traduzFixo(QStringLiteral("eventoListagemLactantesMatriz"),
               [] { return QLatin1Char('(') + Traduz(QStringLiteral("matriz")).toLower() + QLatin1Char(')'); });
    traduzFixo(QStringLiteral("eventoGetDataSelecaoLeitoa"), [] {
        // The wording changes with the farm's term, while the second argument stays the same for
        // all farms.
        return Traduz(QStringLiteral("Data selecao ") + ContextoGranja.TermoMarra(), QStringLiteral("DATA SELECAO LEITOA"));
    });
    traduzFixo(QStringLiteral("eventoDiasNaFase"), [] { return Traduz(QStringLiteral("Dias na fase")); });
    for (const char* sufixo : {"1", "2", "3", "4", "4A", "4B", "4C", "4D"})
        txt(QStringLiteral("eventoDesempenhoFaseLegenda") + QLatin1String(sufixo), [s = QString::fromLatin1(sufixo)](TComponenteImpresso&, QString& t) {
            // The legend's own text goes in with a key built from the suffix: "4A" gives
            // FMRRELMANEJOMULT_LBLEGENDA4A.
            t = Traduz(t, QStringLiteral("FMRRELMANEJOMULT_LBLEGENDA") + s);
        });
    txt(QStringLiteral("eventoDesempenhoFaseLegenda5"), [e](TComponenteImpresso&, QString& t) {
        // Phase 6 has a key of its own for legend 5; the other phases share one.
        t = Traduz(t, e->contexto.fase == 6 ? QStringLiteral("FMRRELMANEJOMULT_LBLEGENDA5B") : QStringLiteral("FMRRELMANEJOMULT_LBLEGENDA5"));
    });
    // The component's name serves as the key, so renaming it in the template changes which
    // translation it asks for.
    txt(QStringLiteral("eventoGetTraducao"), [](TComponenteImpresso& c, QString& t) { t = Traduz(t, c.Nome()); });
    // the lot card's projected weight is named by its age, as the card the hub prints names it
    txt(QStringLiteral("eventoGetTraducaoPesoXDias"), [](TComponenteImpresso&, QString& t) { t = TmrSQLDesempenhoLote::RotuloPesoAosXDias(t); });
    txt(QStringLiteral("eventoDesempenhoMaternidadeEstoqueMatrizes"), [principal](TComponenteImpresso& c, QString& t) {
        // The value follows the translated caption in the same text, two spaces apart. The general
        // report's variant below takes it from ppAux instead of the main set.
        t = Traduz(t) + QStringLiteral("  ") + valorPrincipal(c, principal, QStringLiteral("EstoqueMedioMatrizes")).toString();
    });
    txt(QStringLiteral("eventoMirelGeralEstoqueMatrizes"), [](TComponenteImpresso& c, QString& t) {
        t = Traduz(t) + QStringLiteral("  ") + c.contexto.ValorCorrente(QStringLiteral("ppAux"), QStringLiteral("EstoqueMedioMatrizes")).toString();
    });
    txt(QStringLiteral("eventoGetNomeMesAno"), [e](TComponenteImpresso&, QString& t) {
        // Only with translation off: "MM/YY" as the Portuguese month abbreviation.
        if (e->contexto.traducao) return;
        static const char* const meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
        bool ok = false;
        const int mes = t.left(2).toInt(&ok);
        // "03/24" becomes "Mar/24"; a text that does not start with a month from 1 to 12 stays as
        // it is.
        if (ok && mes >= 1 && mes <= 12) t = QLatin1String(meses[mes - 1]) + QLatin1Char('/') + t.mid(3, 2);
    });
    txt(QStringLiteral("eventoFormataDataCalendario"), [](TComponenteImpresso&, QString& t) {
        // A value of -1 prints as nothing; it has to be caught before the parsing, which would
        // reject it as a date.
        if (t.trimmed() == QLatin1String("-1")) {
            t.clear();
            return;
        }
        if (t.trimmed().isEmpty()) return;
        QString d = t;
        // Dashes and dots become slashes before the parsing, so "05-03-2024" is read as
        // "05/03/2024". Only the first ten characters count, which cuts off a time behind the
        // date.
        d.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
        const QDate data = TextoParaData(d.left(10));
        if (!data.isValid()) {
            // The user sees the message first, and the exception then ends this callback, so the
            // text is left unformatted.
            MensagemErro(QStringLiteral("ERRO COM A DATA! [ ") + t + QStringLiteral(" ]"));
            throw EvdErro(QStringLiteral("ERRO COM A DATA! [ ") + t + QStringLiteral(" ]"));
        }
        t = FormataData(true, data);
    });
    imp(QStringLiteral("pplbEmpresaPrint"), [](TComponenteImpresso& c) {
        c.texto = vdAplicacao.GetNomeEmpresa();
        c.visivel = true;
    });
    imp(QStringLiteral("pplbSistemaPrint"), [](TComponenteImpresso& c) {
        c.texto = vdAplicacao.GetNomeSistema();
        c.visivel = true;
    });
    imp(QStringLiteral("eventoMostraTextoDeAcordoComTraducao"), [e](TComponenteImpresso& c) { c.visivel = !e->contexto.traducao; });
    imp(QStringLiteral("eventoMostraSeModuloGlobal"), [](TComponenteImpresso& c) { c.visivel = ContextoGranja.Consolidado(); });
    imp(QStringLiteral("eventoGetNomeEntidade"), [](TComponenteImpresso& c) {
        // Type C names the supplier; every other value, an empty one included, gives the buyer.
        c.texto = Traduz(c.Valor(QStringLiteral("flTipo")).toString().trimmed() == QLatin1String("C") ? QStringLiteral("Fornecedor")
                                                                                                       : QStringLiteral("Comprador"));
    });
    imp(QStringLiteral("eventoGetPeriodoRelatorio"),
        [e](TComponenteImpresso& c) { c.texto = RetornaTextoPeriodoRebanho(e->contexto.filtros.inicio, e->contexto.filtros.fim); });
    imp(QStringLiteral("eventoGetNomeIdentificacaoPrincipal"), [](TComponenteImpresso& c) { c.texto = ContextoGranja.ID1.nome; });
    // the listings the hub shares with the drill-down caption their first column by the phase: lots outside the herd
    imp(QStringLiteral("eventoGetTextIdentificacao"),
        [e](TComponenteImpresso& c) { c.texto = e->contexto.fase != 0 ? Traduz(QStringLiteral("Lote")) : ContextoGranja.ID1.nome; });
    // The binding is not const, so each function can be moved out of the returned list instead of
    // copied.
    for (auto& [nome, f] : EventosCompartilhadosRelManejo(e)) imp(nome, std::move(f));
    imp(QStringLiteral("eventoTrocaTextoTerminadosOuCevados"),
        [](TComponenteImpresso& c) { c.texto.replace(QStringLiteral("%p"), termoPlural(2).toLower()); });
    imp(QStringLiteral("eventoMostraLeitoesFemeaAno"), [e](TComponenteImpresso& c) {
        // Phase 6 puts the farm's plural of term 2 in place of %p, the other phases "leitões"; a
        // text without %p stays the same.
        const QString p = e->contexto.fase == 6 ? termoPlural(2) : QStringLiteral("leitões");
        c.texto.replace(QStringLiteral("%p"), p.toLower());
        c.visivel = ContextoGranja.flReproducao == QLatin1String("S");
    });
    imp(QStringLiteral("eventoPintaDataAnteriorDataAtual"), [e, principal](TComponenteImpresso& c) {
        const QDate d = valorPrincipal(c, principal, QStringLiteral("DataPrevisao")).toDate();
        // Only a valid date before the reference date takes the below-goal colour; the day itself,
        // later dates and missing ones print black.
        const int cor = d.isValid() && d < DataReferencia() ? RetornaCorTipoConfig(ContextoGranja.CorAbaixoMeta) : 0;
        c.corFonte = e->CorConformeDestino(CorTColor(static_cast<quint32>(cor)));
    });
    imp(QStringLiteral("eventoPintaDataPartoMatrizesCobertas"), [e, preto, vermelho](TComponenteImpresso& c) {
        const QDate cobertura = c.Valor(QStringLiteral("dtCobertura")).toDate();
        // Red needs all three: no occurrence, a valid covering date and more days than the goal.
        // With a goal of 114 days, a sow covered 114 days ago is black and one covered 115 days
        // ago is red.
        const bool atrasada = c.Valor(QStringLiteral("ocorrencia")).toString().trimmed().isEmpty() && cobertura.isValid() &&
                              cobertura.daysTo(DataReferencia()) > ContextoGranja.DiasGestacao_R;
        c.corFonte = e->CorConformeDestino(atrasada ? vermelho : preto);
    });

    imp(QStringLiteral("eventoGetData"), [e](TComponenteImpresso& c) {
        const TContextoRelManejo& x = e->contexto;
        // Item 72 prints its own stock date when one is set; every other case prints the reference
        // date.
        const QDate d = x.item == 72 && x.filtros.dataEstoque.isValid() ? x.filtros.dataEstoque : DataReferencia();
        c.texto = Traduz(QStringLiteral("Data")) + QStringLiteral(": ") + FormataData(false, d);
    });
    imp(QStringLiteral("eventoMostraInformacoesFinanceiras"), [e](TComponenteImpresso& c) {
        c.visivel = e->contexto.filtros.informacoesFinanceiras && e->contexto.item != 83 && e->contexto.item != 84;
    });
    // Sow cards two per sheet: the filler lines and the footer that fills the half sheet.
    const bool paisagem = paisagemRelatorio;
    const auto duasPorFolha = [e] {
        const TContextoRelManejo& x = e->contexto;
        return x.item == 5 && x.filtros.fichaGrupo && x.filtros.fichaDuasPorFolha;
    };
    imp(QStringLiteral("eventoVerificaSeLinhaFicaVisivel"), [principal, duasPorFolha](TComponenteImpresso& c) {
        // Shown on even values of Ordem, so on every second card when the cards are numbered in
        // sequence.
        c.visivel = duasPorFolha() && valorPrincipal(c, principal, QStringLiteral("Ordem")).toInt() % 2 == 0;
    });
    imp(QStringLiteral("eventoGetAlturaRodapeFicha2Matrizes"), [principal, duasPorFolha, paisagem](TComponenteImpresso& c) {
        if (!duasPorFolha()) return;
        // The card takes 6.35 per record plus 38.365. Five records make 70.115, so in portrait the
        // footer gets 126 - 70.115 = 55.885; 14 records make 127.265, which is past the limit, and
        // the footer keeps its height.
        const double a = valorPrincipal(c, principal, QStringLiteral("Registros")).toDouble() * 6.35 + 38.365;
        const double limite = paisagem ? 92 : 126;
        if (a < limite) c.altura = limite - a;
    });

    registrosPreparacao(r, e, principal, imp, txt, bnd);

    // The performance values: coloured by the index their tag names, goal rows black, zeros as " - ".
    QHash<QString, TEventoTexto> porNome;
    // Gathers the text callbacks registered so far, so this has to stay below the index callbacks
    // that the tag table names. They are copied, because Registra later moves the functions out of
    // r.
    for (const TRegistro& x : r)
        if (x.texto) porNome.insert(x.nome, x.texto);
    txt(QStringLiteral("eventoPintaIndiceDesempenho"), [porNome, principal, preto](TComponenteImpresso& c, QString& t) {
        // One callback can serve several tags: the phase indices appear once per phase, and
        // faseDoComponente tells them apart by the tag. Each name listed must belong to a text
        // callback registered above, as the call below does not test for a missing one.
        static const QHash<int, const char*> porTag = {
            {13, "eventoPintaIdadeCobertura"},          {15, "eventoPintaIndicePercRepeticaoCio"},
            {17, "eventoPintaIndicePercAbortos"},       {19, "eventoPintaIndicePercFalsaPrenhez"},
            {21, "eventoPintaIndicePercDescarteGest"},  {23, "eventoPintaIndicePercMorteGest"},
            {24, "eventoPintaIndiceIDC"},               {29, "eventoPintaIndiceTaxaParicao"},
            {32, "eventoPintaIndicePartosFemeaAno"},    {35, "eventoPintaIndiceNascidosVivos"},
            {37, "eventoPintaIndicePercNatimortos"},    {40, "eventoPintaIndicePercMumificados"},
            {46, "eventoPintaIndiceTotalNascidos"},     {48, "eventoPintaIndicePesoNascimento"},
            {64, "eventoPintaIndicePesoNascimento"},    {49, "eventoPintaIndiceDiasGestacao"},
            {55, "eventoPintaIndiceDesmamados"},        {56, "eventoPintaIndiceIdadeDesmame"},
            {58, "eventoPintaIndicePercMorteMaternidade"}, {61, "eventoPintaIndicePercMorteMaternidade"},
            {63, "eventoPintaIndicePesoDesmame"},       {65, "eventoPintaIndiceGPDMaternidade"},
            {67, "eventoPintaIndiceDesmamadosFemeaAno"},
            {77, "eventoPintaIndiceIdadeSaidaFase"},    {93, "eventoPintaIndiceIdadeSaidaFase"},
            {109, "eventoPintaIndiceIdadeSaidaFase"},   {125, "eventoPintaIndiceIdadeSaidaFase"},
            {78, "eventoPintaIndicePesoSaidaFase"},     {94, "eventoPintaIndicePesoSaidaFase"},
            {110, "eventoPintaIndicePesoSaidaFase"},    {126, "eventoPintaIndicePesoSaidaFase"},
            {81, "eventoPintaIndicePercMortalidadeFase"}, {97, "eventoPintaIndicePercMortalidadeFase"},
            {113, "eventoPintaIndicePercMortalidadeFase"}, {129, "eventoPintaIndicePercMortalidadeFase"},
            {82, "eventoPintaIndiceGPDFase"},           {98, "eventoPintaIndiceGPDFase"},
            {114, "eventoPintaIndiceGPDFase"},          {130, "eventoPintaIndiceGPDFase"},
            {84, "eventoPintaIndiceConvAlimentarFase"}, {100, "eventoPintaIndiceConvAlimentarFase"},
            {116, "eventoPintaIndiceConvAlimentarFase"}, {132, "eventoPintaIndiceConvAlimentarFase"}};
        const QString coluna = QStringLiteral("ordem");
        // The component's own data set is asked first, the main one only when that has no such
        // column.
        const QVariant ordem = c.TemColuna(coluna) ? c.Valor(coluna) : valorPrincipal(c, principal, coluna);
        if (ordem.toString().trimmed() == QLatin1String("0")) c.corFonte = preto;
        else if (const char* nome = porTag.value(c.Tag())) porNome.value(QLatin1String(nome))(c, t);
        // Comes last, because the colour rules above need the number and " - " no longer reads as
        // one. The comparison is by exact text, so only these spellings of zero are replaced.
        if (t.trimmed().isEmpty() || t == QLatin1String("0") || t == QLatin1String("0,00") || t == QLatin1String("0,000"))
            t = QStringLiteral(" - ");
    });
    return r;
}

}  // namespace

// Item 73 needs the closed-lot option together with type 0; items 34, 44, 54 and 64 go by type 0
// alone.
bool TEventosRelManejo::UsaLotesFechados() const {
    const TFiltrosRelManejo& f = contexto.filtros;
    const int i = contexto.item;
    if (i == 73) return f.opcaoMirelGeral == 1 && f.tipoRelatorio == 0;
    return (i == 34 || i == 44 || i == 54 || i == 64) && f.tipoRelatorio == 0;
}

QColor TEventosRelManejo::ProximaListra(const QString& nome, int passo) {
    // A new pass forgets all shapes, so each pass starts with grey again and gives the same
    // stripes as the one before.
    if (passo != m_passoListras) {
        m_listras.clear();
        m_passoListras = passo;
    }
    // A name not seen before starts as false, so its first turn is grey, the second white and the
    // third grey. Each name keeps its own turn, so two striped shapes do not disturb each other.
    bool& cinza = m_listras[nome];
    cinza = !cinza;
    // The number is 0xEAEAEA, a light grey with the same value in all three channels.
    return cinza ? CorTColor(15395562) : QColor(Qt::white);
}

void TEventosRelManejo::AcumulaIdadeLeitao(double idade, double quantidade, int passo) {
    // The sum starts again with the first row of a new pass; without this a second pass would add
    // the same litters again and double the mean.
    if (passo != m_passoIdade) {
        m_somaIdade = 0;
        m_passoIdade = passo;
    }
    m_somaIdade += idade * quantidade;
}

QString TEventosRelManejo::SemanaParicaoMapaCobertura(const QDate& data) {
    if (!data.isValid()) return {};
    const int agrupamento = contexto.filtros.agrupamentoMapaCobertura;
    // Only the last date and grouping are remembered, which is enough for a run of components with
    // the same date to ask the database once.
    if (data == m_semanaParto.data && agrupamento == m_semanaParto.agrupamento) return m_semanaParto.texto;
    int numero = 0, ano = data.year();
    // Without a connection the number stays 0 and the text is "0". The calls need ano as an
    // argument, but the text does not use it.
    if (contexto.conexao) {
        const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        if (agrupamento == 0) RetornaSemanaAno(*contexto.conexao, datas, data, numero, ano);
        else RetornaGrupoAno(*contexto.conexao, datas, data, numero, ano);
    }
    m_semanaParto = {data, agrupamento, QString::number(numero)};
    return m_semanaParto.texto;
}

void TEventosRelManejo::ReiniciaNoPasso(int passo) {
    // Each layout pass numbers the coverings afresh.
    if (passo != m_tentativas.passo) {
        // The reset clears the stored pass as well, so the pass is written after it. In the other
        // order the next call would see a different pass and reset the count again.
        ZeraTentativas();
        m_tentativas.passo = passo;
    }
}

QStringList TEventosRelManejo::Nomes() {
    QStringList nomes;
    // Only the names are read and no callback runs, so an empty events object will do, and the
    // data set and page direction given here have no effect on the names.
    for (const TRegistro& r : registros(std::make_shared<TEventosRelManejo>(), QStringLiteral("ppGeral"), false)) nomes << r.nome;
    return nomes;
}

// Needs the template loaded, since the main data set and the page direction come from it. A
// callback the report already has under the same name is kept, so a launcher that wants its own
// version must register it before this call.
void TEventosRelManejo::Registra(const std::shared_ptr<TEventosRelManejo>& eventos, TRelatorio& relatorio) {
    for (TRegistro& r : registros(eventos, relatorio.Modelo().dados, relatorio.Modelo().paisagem)) {
        // Each kind is checked by itself, so one name can exist both as a print and as a text
        // callback. The function is moved into the report, as the table is thrown away after the
        // loop.
        if (r.impressao && !relatorio.Evento(r.nome)) relatorio.RegistraEvento(r.nome, std::move(r.impressao));
        if (r.texto && !relatorio.EventoTexto(r.nome)) relatorio.RegistraEventoTexto(r.nome, std::move(r.texto));
        if (r.banda && !relatorio.EventoBanda(r.nome)) relatorio.RegistraEventoBanda(r.nome, std::move(r.banda));
    }
}
