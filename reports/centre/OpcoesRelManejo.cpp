/*
 * Keeps one table of the report options, each with its section, key and kind, and converts their
 * values from and to text. LeSecaoOpcoes takes the "key=value" lines of a section and returns
 * typed values, walking the table and not the lines. TextoOpcao gives the text for a value, and
 * OrdemGravacaoOpcoesRelManejo the order in which to write. The order of the table therefore
 * matters: it sets the order of the sections and which options are lost when a number cannot be
 * read.
 */
#include "reports/centre/OpcoesRelManejo.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {
using T = TTipoOpcaoRel;

// The value of the key in "key=value" lines (keys in any letter case); null when missing.
QString valorDe(const QStringList& linhas, const QString& chave) {
    for (const QString& l : linhas) {
        // Splits at the first "=", so a value may itself contain one. A line without a key before
        // the sign is passed over, and the first line with the key wins.
        const int p = l.indexOf(QLatin1Char('='));
        if (p > 0 && l.left(p).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            const QString v = l.mid(p + 1).trimmed();
            // A key present with nothing after the sign must not look like a missing key, so a
            // null result is turned into an empty string.
            return v.isNull() ? QStringLiteral("") : v;
        }
    }
    return QString();
}
}  // namespace

// A new option needs its row here to be read or written. Within a section, place it with care:
// LeSecaoOpcoes stops at the first bad number, and the rows after it are not read.
const QList<TOpcaoRel>& OpcoesRelManejo() {
    static const QList<TOpcaoRel> opcoes = {
        {"RelMarras", "Ordenacao", T::Indice},
        {"RelManejo", "DesempenhoHospital", T::Marca},
        {"RelManejo", "OpcaoMirelGeral", T::Indice},
        {"RelLegenda", "Desempenho", T::Marca},
        {"RelLegenda", "MirelGeral", T::Marca},
        {"RelLegenda", "MapaCoberturas", T::Marca},
        {"RelManejoFichaMatriz", "EspacoManejo", T::Marca},
        {"RelManejoFichaMatriz", "EspacoLeitoes", T::Marca},
        {"RelManejoFichaMatriz", "HistoricoVacinacao", T::Marca},
        {"RelManejoFichaMatriz", "PrevisaoVacinacao", T::Marca},
        {"RelManejoFichaMatriz", "2UltimosPartos", T::Marca},
        {"RelManejoFichaMatriz", "FichasPorPagina", T::Indice},
        {"RelManejoFichaMatriz", "MorteMaternidade", T::MarcaPadraoMarcada},
        {"RelManejoFichaMatriz", "InfoAdicional", T::Marca},
        {"RelManejoFichaMacho", "TipoVisualizacao", T::Indice},
        {"RelManejoFichaMacho", "MostrarFuncionarioObs", T::Marca},
        {"RelManejoFichaMacho", "InfoAdicional", T::Marca},
        {"RelManejoFichaLote", "InformacoesFinanceiras", T::Marca},
        {"RelManejoFichaLote", "ListarTarefasPlanilha", T::Marca},
        {"RelManejoFichaLote", "InfoAdicional", T::Marca},
        {"RelManejoFichaLote", "InfoAdicionalHospital", T::Marca},
        {"RelManejoFichaLote", "TipoVisualizacao", T::Indice},
        {"RelManejoLotesFase", "MostrarHospital", T::Marca},
        {"RelManejoLotesFase", "AgruparParceiro", T::Marca},
        {"RelManejoDesempLotesFechados", "TipoVisualizacao", T::Indice},
        {"RelAnaliseProdutividade", "Selecionar", T::Indice},
        {"RelAnaliseProdutividade", "Ordenar", T::Indice},
        {"RelAnaliseProdutividade", "Quantidade", T::Inteiro},
        {"RelAnaliseProdutividade", "Tipo", T::TipoQuantidade},
        {"RelAnaliseProdutividade", "3ouMaisPartos", T::Marca},
        {"RelCustoProducao", "TaxaRetorno", T::Decimal},
        {"RelCustoProducao", "PesoVenda", T::Indice},
    };
    return opcoes;
}

QStringList SecoesOpcoesRelManejo() {
    QStringList r;
    // Sections come out in the order of their first row, once each.
    for (const TOpcaoRel& o : OpcoesRelManejo())
        if (!r.contains(QLatin1String(o.secao))) r << QLatin1String(o.secao);
    return r;
}

QList<TOpcaoRel> OrdemGravacaoOpcoesRelManejo() {
    // Two sections are written in an order of their own.
    static const QHash<QString, QStringList> ordem = {
        {QStringLiteral("RelManejoFichaMatriz"),
         {"EspacoManejo", "EspacoLeitoes", "HistoricoVacinacao", "InfoAdicional", "PrevisaoVacinacao", "2UltimosPartos",
          "FichasPorPagina", "MorteMaternidade"}},
        {QStringLiteral("RelManejoFichaLote"),
         {"InformacoesFinanceiras", "InfoAdicional", "InfoAdicionalHospital", "ListarTarefasPlanilha", "TipoVisualizacao"}},
    };
    QList<TOpcaoRel> r;
    for (const QString& secao : SecoesOpcoesRelManejo()) {
        QList<TOpcaoRel> daSecao;
        for (const TOpcaoRel& o : OpcoesRelManejo())
            if (secao == QLatin1String(o.secao)) daSecao << o;
        if (ordem.contains(secao)) {
            const QStringList& chaves = ordem[secao];
            // InfoAdicional, eighth among the RelManejoFichaMatriz rows, is written fourth. A key
            // missing from the list has indexOf -1 and would sort before all the others, so a new
            // row in these two sections belongs in the list too.
            std::stable_sort(daSecao.begin(), daSecao.end(), [&](const TOpcaoRel& a, const TOpcaoRel& b) {
                return chaves.indexOf(QLatin1String(a.chave)) < chaves.indexOf(QLatin1String(b.chave));
            });
        }
        r << daSecao;
    }
    return r;
}

// Reads Brazilian notation: "12,5" gives 12.5 and "1.234,50" gives 1234.5. On failure, empty text
// included, valor is left untouched.
bool LeDecimalVirgula(const QString& texto, double& valor) {
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    if (ok) valor = v;
    return ok;
}

QList<TValorOpcaoLido> LeSecaoOpcoes(const QString& secao, const QStringList& linhas) {
    QList<TValorOpcaoLido> r;
    if (linhas.isEmpty()) return r;  // missing or empty: the design state stays
    for (const TOpcaoRel& o : OpcoesRelManejo()) {
        if (secao.compare(QLatin1String(o.secao), Qt::CaseInsensitive) != 0) continue;
        const QString chave = QString::fromLatin1(o.chave);
        const QString v = valorDe(linhas, chave);
        switch (o.tipo) {
        // Only a capital "S" ticks the box; a missing key gives an explicit false and not the
        // design state.
        case T::Marca: r.append({chave, v == QLatin1String("S")}); break;
        // Here a missing or empty value counts as ticked, so only some other text, such as "N",
        // clears it.
        case T::MarcaPadraoMarcada: r.append({chave, v.isEmpty() || v == QLatin1String("S")}); break;
        case T::TipoQuantidade:
            // Only "%" yields an entry. With "Qtde" or no value nothing is returned for this key.
            if (v == QLatin1String("%")) r.append({chave, true});
            break;
        case T::Indice:
        case T::Inteiro: {
            bool ok = false;
            const int n = v.toInt(&ok);
            // In RelAnaliseProdutividade, a missing Quantidade leaves Selecionar and Ordenar in
            // the result, but Tipo and 3ouMaisPartos are never reached.
            if (!ok) return r;  // the rest of the section keeps its design state
            r.append({chave, n});
            break;
        }
        case T::Decimal: {
            double d = 0;
            if (!LeDecimalVirgula(v, d)) return r;
            r.append({chave, d});
            break;
        }
        }
    }
    return r;
}

QString TextoOpcao(TTipoOpcaoRel tipo, const QVariant& valor) {
    switch (tipo) {
    case T::Marca:
    case T::MarcaPadraoMarcada: return valor.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case T::TipoQuantidade: return valor.toBool() ? QStringLiteral("%") : QStringLiteral("Qtde");
    case T::Indice:
    // A null value is written as empty text, which LeSecaoOpcoes cannot read as a number and so
    // stops at.
    case T::Inteiro: return valor.isNull() ? QString() : QString::number(valor.toInt());
    // Writes two decimals with a comma and no thousands separator: 12.5 becomes "12,50", which
    // LeDecimalVirgula reads back.
    case T::Decimal: return QString::number(valor.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return {};
}
