/*
 * Turns database values into one escaped row text per column and builds two outputs from it: the
 * fields of a record and the lines of an XML element. Values pass through TextoValor into a
 * TValoresLinha; PreencheLinha then reads them by position and sends each through TextoRegistro
 * for the record and TextoElemento for the XML. IndicesTabela resolves the column positions
 * beforehand, and they hold for rows with that same column layout. LinhasMetas takes another path,
 * giving one record per column instead of one per row.
 */
#include "central/LinhaExportacao.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>

namespace LinhaExportacao {

using CatalogoExportacao::TJuncao;
using CatalogoExportacao::TTabela;
using RegistroCentral::TRegistro;

namespace {
// Blanks and control characters at both ends go, as the row text trims its values.
QString aparado(const QString& t) {
    // The range from ini up to but not including fim is what stays; a text of blanks only ends
    // with both equal and gives an empty text.
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t[ini].unicode() <= 32) ++ini;
    while (fim > ini && t[fim - 1].unicode() <= 32) --fim;
    return t.mid(ini, fim - ini);
}
}  // namespace

// For plain text only: a second pass would escape the references themselves, turning "&amp;" into
// "&amp;amp;".
QString EscapaTexto(const QString& texto) {
    const auto especial = [](QChar c) { return c == u'&' || c == u'\'' || c == u'<' || c == u'>'; };
    // Most of the cost is avoided for a text with nothing to escape, which is returned as it came.
    if (std::none_of(texto.begin(), texto.end(), especial)) return texto;
    QString r;
    r.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'\'': r += QLatin1String("&#x27;"); break;
        case u'<': r += QLatin1String("&#x3c;"); break;
        case u'>': r += QLatin1String("&#x3E;"); break;
        default: r += c;
        }
    }
    return r;
}

namespace {
// "yyyy-mm-ddThh:nn:ss" written digit by digit: the rows hold hundreds of thousands of dates.
QString dataHoraISO(const QDate& d, const QTime& t) {
    // Exactly the 19 characters of the pattern, with no terminator, which is why the length is
    // passed when the string is made.
    char16_t b[19];
    auto poe = [&b](int pos, int valor, int digitos) {
        // Fills from the right and so pads with zeros: 7 in two digits writes '7', then '0' before
        // it, giving "07".
        for (int i = digitos - 1; i >= 0; --i, valor /= 10) b[pos + i] = char16_t(u'0' + valor % 10);
    };
    poe(0, d.year(), 4);
    b[4] = u'-';
    poe(5, d.month(), 2);
    b[7] = u'-';
    poe(8, d.day(), 2);
    b[10] = u'T';
    poe(11, t.hour(), 2);
    b[13] = u':';
    poe(14, t.minute(), 2);
    b[16] = u':';
    poe(17, t.second(), 2);
    return QString(reinterpret_cast<const QChar*>(b), 19);
}
}  // namespace

std::optional<QString> TextoValor(const QVariant& valor) {
    // NULL stays distinct from an empty text: PreencheLinha writes no element for the first and an
    // empty element for the second.
    if (!valor.isValid() || valor.isNull()) return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        // Date and time are taken as they stand, without a time zone conversion; milliseconds are
        // dropped.
        return dataHoraISO(dt.date(), dt.time());
    }
    case QMetaType::QDate: return dataHoraISO(valor.toDate(), QTime(0, 0));
    // A time of day is a date and time on the day 30/12/1899.
    case QMetaType::QTime: return dataHoraISO(QDate(1899, 12, 30), valor.toTime());
    case QMetaType::Double:
    // The fewest digits that read back as the same double, never with an exponent: 0.1 gives "0.1"
    // and 1500000 gives "1500000".
    case QMetaType::Float: return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return valor.toString();
    // Any other type goes through its string form. A text of blanks only becomes empty, not NULL.
    default: return EscapaTexto(aparado(valor.toString()));
    }
}

QString TextoRegistro(const QString& textoLinha) {
    if (!textoLinha.contains(QLatin1Char('&'))) return textoLinha;
    QString r = textoLinha;
    // Ignoring case matters because EscapaTexto writes the two references with different letter
    // case. A value that held the characters "&#x3c;" itself was escaped to "&amp;#x3c;", which
    // does not match here and stays.
    r.replace(QLatin1String("&#x3c;"), QLatin1String("<"), Qt::CaseInsensitive);
    r.replace(QLatin1String("&#x3e;"), QLatin1String(">"), Qt::CaseInsensitive);
    return r;
}

QString TextoElemento(const QString& textoLinha) {
    // Judges single UTF-16 units by the XML 1.0 character range. Surrogates fail it, so a text
    // with a character beyond U+FFFF takes the slower loop below even when nothing has to be
    // dropped.
    const auto valido = [](char16_t u) {
        return u == u'\t' || u == u'\n' || u == u'\r' || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u <= 0xFFFD);
    };
    if (std::all_of(textoLinha.begin(), textoLinha.end(), [&](QChar c) { return valido(c.unicode()); })) return textoLinha;
    QString r;
    r.reserve(textoLinha.size());
    for (qsizetype i = 0; i < textoLinha.size(); ++i) {
        const QChar c = textoLinha[i];
        // A complete surrogate pair is one valid character and is kept whole, with the index moved
        // past its second half; a lone half fails the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < textoLinha.size() && textoLinha[i + 1].isLowSurrogate()) {
            r += c;
            r += textoLinha[++i];
            continue;
        }
        if (valido(c.unicode())) r += c;
    }
    return r;
}

TValoresLinha::TValoresLinha(const QStringList& colunas) : m_colunas(colunas), m_valores(colunas.size()) {
    // When two columns differ only in case or not at all, the name leads to the later one; both
    // remain reachable by index.
    for (int i = 0; i < colunas.size(); ++i) m_indices.insert(colunas[i].toUpper(), i);
}

void TValoresLinha::Define(int indice, std::optional<QString> valor) {
    // The checked access throws for an index outside the row, -1 included.
    m_valores.at(static_cast<size_t>(indice)) = std::move(valor);
}

void TValoresLinha::Define(const QString& coluna, std::optional<QString> valor) {
    const QString chave = coluna.toUpper();
    auto it = m_indices.constFind(chave);
    if (it == m_indices.constEnd()) {
        // Name, value and index entry are added together to keep the three containers in step. New
        // columns go to the end, so positions found earlier stay valid.
        m_colunas << coluna;
        m_valores.emplace_back();
        it = m_indices.insert(chave, static_cast<int>(m_valores.size()) - 1);
    }
    m_valores[static_cast<size_t>(*it)] = std::move(valor);
}

std::optional<QString> TValoresLinha::Valor(const QString& coluna) const {
    const auto it = m_indices.constFind(coluna.toUpper());
    // An unknown column and a NULL one look the same to the caller; Indice tells them apart.
    if (it == m_indices.constEnd()) return std::nullopt;
    return m_valores[static_cast<size_t>(*it)];
}

void TValoresLinha::LimpaValores() {
    // Only the values go; the columns and their positions stay, so one object and one
    // TIndicesTabela can serve row after row.
    for (auto& v : m_valores) v.reset();
}

QString NomeElementoGuid(const QString& coluna) {
    static const QHash<QString, QString> nomes{
        {QStringLiteral("CDCAUSA"), QStringLiteral("guidCausa")},
        {QStringLiteral("CDRACA"), QStringLiteral("guidRaca")},
        {QStringLiteral("CDENTIDADE"), QStringLiteral("guidEntidade")},
        {QStringLiteral("CDFUNCIONARIO"), QStringLiteral("guidFuncionario")},
        {QStringLiteral("CDLOTE"), QStringLiteral("guidLote")},
        {QStringLiteral("CDLOTE2"), QStringLiteral("guidLoteDestino")},
        {QStringLiteral("CDMATRIZ"), QStringLiteral("guidMatriz")},
        {QStringLiteral("CDREPRODUTOR"), QStringLiteral("guidReprodutor")},
        {QStringLiteral("CDCOBERTURA"), QStringLiteral("guidCobertura")},
    };
    // A column missing from the map gives an empty name, which PreencheLinha takes as "keep the
    // code".
    return nomes.value(coluna.toUpper());
}

QString LinhaAbreLinha(const QString& singular) { return QString(16, QLatin1Char(' ')) + QLatin1Char('<') + singular + QLatin1Char('>'); }

QString LinhaFechaLinha(const QString& singular) {
    return QString(16, QLatin1Char(' ')) + QStringLiteral("</") + singular + QLatin1Char('>');
}

QString LinhaElemento(const QString& nome, const QString& textoLinha) {
    // Nothing is escaped here, so the text must already be row text.
    return QString(20, QLatin1Char(' ')) + QLatin1Char('<') + nome + QLatin1Char('>') + TextoElemento(textoLinha) +
           QStringLiteral("</") + nome + QLatin1Char('>');
}

int TValoresLinha::Indice(const QString& coluna) const { return m_indices.value(coluna.toUpper(), -1); }

TIndicesTabela IndicesTabela(const TTabela& tabela, const TValoresLinha& linha) {
    TIndicesTabela r;
    for (const CatalogoExportacao::TColuna& c : tabela.colunas) {
        // Both vectors get an entry for every column of the table, found or not, because
        // PreencheLinha reads them with the same position as tabela.colunas.
        r.colunas.push_back(linha.Indice(c.nome));
        r.nomesGuid.push_back(NomeElementoGuid(c.nome));
    }
    r.guid = linha.Indice(QStringLiteral("GUID"));
    r.operacao = linha.Indice(QStringLiteral("operacao"));
    r.dtLog = linha.Indice(QStringLiteral("dtLog"));
    return r;
}

void PreencheLinha(const TTabela& tabela, const TIndicesTabela& indices, const TValoresLinha& linha, IGuidsExportacao* guids,
                   TRegistro& registro, QStringList& elementos) {
    // Static, so the lambda below can return a reference to it for a column that was not selected.
    static const std::optional<QString> nulo;
    const auto valor = [&linha](int indice) -> const std::optional<QString>& { return indice < 0 ? nulo : linha.Valor(indice); };
    elementos << LinhaAbreLinha(tabela.singular);
    // Values of the joined columns, per field, in read order.
    std::vector<std::pair<int, QStringList>> juntadas;
    for (size_t i = 0; i < tabela.colunas.size(); ++i) {
        const CatalogoExportacao::TColuna& c = tabela.colunas[i];
        const std::optional<QString>& v = valor(indices.colunas[i]);
        if (c.juntada) {
            // Columns that share a field are gathered in one entry, created when the first of them
            // is met.
            auto it = std::find_if(juntadas.begin(), juntadas.end(), [&](const auto& j) { return j.first == c.campo; });
            if (it == juntadas.end()) it = juntadas.insert(juntadas.end(), {c.campo, {}});
            // A NULL still adds an empty part, so later values keep their place: "A", NULL, "C"
            // joins as "A##C".
            it->second << TextoRegistro(v.value_or(QString()));
        } else {
            // NULL empties the field, so a record reused from the row before does not keep its old
            // value.
            registro.Campo(c.campo) = v ? TextoRegistro(*v) : QString();
        }
        if (c.soRegistro || !v) continue;
        const QString& nomeGuid = indices.nomesGuid[i];
        // Only the element changes to the GUID; the record has already received the code. Without
        // a lookup object, with a blank code or when no GUID is found, the element is written
        // under the column's own name with the code.
        if (!nomeGuid.isEmpty() && guids && !v->trimmed().isEmpty()) {
            if (const std::optional<QString> guid = guids->Guid(c.nome, *v)) {
                // The lookup gives plain text, so it is escaped here, unlike the row values.
                elementos << LinhaElemento(nomeGuid, EscapaTexto(*guid));
                continue;
            }
        }
        elementos << LinhaElemento(c.nome, *v);
    }
    for (const auto& [campo, valores] : juntadas) {
        // For "A" and "B" this style gives "A#B"; the other ends every value with the mark and
        // gives "A#B#".
        if (tabela.juncao == TJuncao::ParComCerquilha) {
            registro.Campo(campo) = valores.join(QLatin1Char('#'));
        } else {
            QString texto;
            for (const QString& v : valores) texto += v + QLatin1Char('#');
            registro.Campo(campo) = texto;
        }
    }
    const std::optional<QString>& guid = valor(indices.guid);
    // Set after the column map, so the GUID replaces whatever a column may have put in field 55.
    registro.Campo(55) = guid ? TextoRegistro(*guid) : QString();
    if (guid) elementos << LinhaElemento(QStringLiteral("guid"), *guid);
    if (const auto& operacao = valor(indices.operacao)) elementos << LinhaElemento(QStringLiteral("operacao"), *operacao);
    if (const auto& dtLog = valor(indices.dtLog)) elementos << LinhaElemento(QStringLiteral("dtLog"), *dtLog);
    elementos << LinhaFechaLinha(tabela.singular);
}

void PreencheLinha(const TTabela& tabela, const TValoresLinha& linha, IGuidsExportacao* guids, TRegistro& registro,
                   QStringList& elementos) {
    // Resolves the positions again on each call; a loop over many rows should resolve them once
    // and use the other overload.
    PreencheLinha(tabela, IndicesTabela(tabela, linha), linha, guids, registro, elementos);
}

void LinhasMetas(const TValoresLinha& linha, const QString& primeiro, const std::function<void(const TRegistro&)>& escreve) {
    // flUtilizaCorMetaMirel is the colour switch ('S'/'N'), no goal: as a number it would end the export.
    static const QStringList fora{QStringLiteral("CDMETASUINO"),           QStringLiteral("CDEMPRESA"),
                                  QStringLiteral("FLUTILIZACORMETAS2"),    QStringLiteral("FLUTILIZACORMETAMIREL"),
                                  QStringLiteral("CORACIMAMETA"),          QStringLiteral("CORABAIXOMETA"),
                                  QStringLiteral("CDLOG"),                 QStringLiteral("DTLOG")};
    TRegistro r;
    for (int i = 0; i < linha.Colunas().size(); ++i) {
        const QString nome = linha.Colunas()[i];
        const QString maiusculo = nome.toUpper();
        if (fora.contains(maiusculo)) continue;
        // One record object serves all columns and is cleared for each, so the callback must copy
        // anything it wants to keep.
        r.Limpa();
        r.codigo = QStringLiteral("29");
        r.primeiro = primeiro;
        const QString valor = TextoRegistro(linha.Valor(i).value_or(QString()));
        // GUID and operation each give their own record with only field 55 filled. A NULL goal
        // column still gives a record, with its name and an empty value.
        if (maiusculo == QLatin1String("GUID") || maiusculo == QLatin1String("OPERACAO")) {
            r.Campo(55) = valor;
        } else {
            r.Campo(36) = nome;
            r.Campo(23) = valor;
        }
        escreve(r);
    }
}

}  // namespace LinhaExportacao
