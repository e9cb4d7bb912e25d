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
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t[ini].unicode() <= 32) ++ini;
    while (fim > ini && t[fim - 1].unicode() <= 32) --fim;
    return t.mid(ini, fim - ini);
}
}  // namespace

QString EscapaTexto(const QString& texto) {
    QString r;
    r.reserve(texto.size());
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

std::optional<QString> TextoValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("yyyy-MM-dd'T'00:00:00"));
    // A time of day is a date and time on the day 30/12/1899.
    case QMetaType::QTime: return QStringLiteral("1899-12-30T") + valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return valor.toString();
    default: return EscapaTexto(aparado(valor.toString()));
    }
}

QString TextoRegistro(const QString& textoLinha) {
    if (!textoLinha.contains(QLatin1String("&#x"), Qt::CaseInsensitive)) return textoLinha;
    QString r = textoLinha;
    r.replace(QLatin1String("&#x3c;"), QLatin1String("<"), Qt::CaseInsensitive);
    r.replace(QLatin1String("&#x3e;"), QLatin1String(">"), Qt::CaseInsensitive);
    return r;
}

QString TextoElemento(const QString& textoLinha) {
    QString r;
    r.reserve(textoLinha.size());
    for (qsizetype i = 0; i < textoLinha.size(); ++i) {
        const QChar c = textoLinha[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < textoLinha.size() && textoLinha[i + 1].isLowSurrogate()) {
            r += c;
            r += textoLinha[++i];
            continue;
        }
        const bool valido = u == u'\t' || u == u'\n' || u == u'\r' || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u <= 0xFFFD);
        if (valido) r += c;
    }
    return r;
}

TValoresLinha::TValoresLinha(const QStringList& colunas) : m_colunas(colunas), m_valores(colunas.size()) {
    for (int i = 0; i < colunas.size(); ++i) m_indices.insert(colunas[i].toUpper(), i);
}

void TValoresLinha::Define(int indice, std::optional<QString> valor) {
    m_valores.at(static_cast<size_t>(indice)) = std::move(valor);
}

void TValoresLinha::Define(const QString& coluna, std::optional<QString> valor) {
    const QString chave = coluna.toUpper();
    auto it = m_indices.constFind(chave);
    if (it == m_indices.constEnd()) {
        m_colunas << coluna;
        m_valores.emplace_back();
        it = m_indices.insert(chave, static_cast<int>(m_valores.size()) - 1);
    }
    m_valores[static_cast<size_t>(*it)] = std::move(valor);
}

std::optional<QString> TValoresLinha::Valor(const QString& coluna) const {
    const auto it = m_indices.constFind(coluna.toUpper());
    if (it == m_indices.constEnd()) return std::nullopt;
    return m_valores[static_cast<size_t>(*it)];
}

void TValoresLinha::LimpaValores() {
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
    return nomes.value(coluna.toUpper());
}

QString LinhaAbreLinha(const QString& singular) { return QString(16, QLatin1Char(' ')) + QLatin1Char('<') + singular + QLatin1Char('>'); }

QString LinhaFechaLinha(const QString& singular) {
    return QString(16, QLatin1Char(' ')) + QStringLiteral("</") + singular + QLatin1Char('>');
}

QString LinhaElemento(const QString& nome, const QString& textoLinha) {
    return QString(20, QLatin1Char(' ')) + QLatin1Char('<') + nome + QLatin1Char('>') + TextoElemento(textoLinha) +
           QStringLiteral("</") + nome + QLatin1Char('>');
}

void PreencheLinha(const TTabela& tabela, const TValoresLinha& linha, IGuidsExportacao* guids, TRegistro& registro,
                   QStringList& elementos) {
    elementos << LinhaAbreLinha(tabela.singular);
    // Values of the joined columns, per field, in read order.
    std::vector<std::pair<int, QStringList>> juntadas;
    for (const CatalogoExportacao::TColuna& c : tabela.colunas) {
        const std::optional<QString> valor = linha.Valor(c.nome);
        if (c.juntada) {
            auto it = std::find_if(juntadas.begin(), juntadas.end(), [&](const auto& j) { return j.first == c.campo; });
            if (it == juntadas.end()) it = juntadas.insert(juntadas.end(), {c.campo, {}});
            it->second << TextoRegistro(valor.value_or(QString()));
        } else {
            registro.Campo(c.campo) = TextoRegistro(valor.value_or(QString()));
        }
        if (c.soRegistro || !valor) continue;
        const QString nomeGuid = NomeElementoGuid(c.nome);
        if (!nomeGuid.isEmpty() && guids && !valor->trimmed().isEmpty()) {
            if (const std::optional<QString> guid = guids->Guid(c.nome, *valor)) {
                elementos << LinhaElemento(nomeGuid, EscapaTexto(*guid));
                continue;
            }
        }
        elementos << LinhaElemento(c.nome, *valor);
    }
    for (const auto& [campo, valores] : juntadas) {
        if (tabela.juncao == TJuncao::ParComCerquilha) {
            registro.Campo(campo) = valores.join(QLatin1Char('#'));
        } else {
            QString texto;
            for (const QString& v : valores) texto += v + QLatin1Char('#');
            registro.Campo(campo) = texto;
        }
    }
    const std::optional<QString> guid = linha.Valor(QStringLiteral("GUID"));
    registro.Campo(55) = TextoRegistro(guid.value_or(QString()));
    if (guid) elementos << LinhaElemento(QStringLiteral("guid"), *guid);
    if (const auto operacao = linha.Valor(QStringLiteral("operacao"))) elementos << LinhaElemento(QStringLiteral("operacao"), *operacao);
    if (const auto dtLog = linha.Valor(QStringLiteral("dtLog"))) elementos << LinhaElemento(QStringLiteral("dtLog"), *dtLog);
    elementos << LinhaFechaLinha(tabela.singular);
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
        r.Limpa();
        r.codigo = QStringLiteral("29");
        r.primeiro = primeiro;
        const QString valor = TextoRegistro(linha.Valor(i).value_or(QString()));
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
