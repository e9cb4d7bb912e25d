/*
 * Supplies the report engine tests with a template and matching rows, and reads back the PDF and
 * XLSX files that the engine exports. The readers start the external programs pdftotext and unzip,
 * which must be on the path of the machine that runs the tests. They wait up to a minute for each,
 * and a failure comes back as an empty result instead of an error, so a test should expect some
 * content and not just the absence of a text.
 */
#include "Auxiliares.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// The fields cdItem, nmItem and vlItem must match the columns of DadosListagem. Captions and
// fields share the left edges 0, 25 and 90 so that the printed columns line up. The raw string
// ends at the first closing parenthesis followed by a quote, so the template must not contain that
// pair.
QByteArray ModeloListagem() {
    return R"({
  "formato": "mirel-relatorio", "versao": 1, "nome": "Listagem de teste",
  "pagina": {"papel": "A4", "orientacao": "retrato"},
  "fonte": {"nome": "DejaVu Sans", "tamanho": 9},
  "bandas": {
    "cabecalho": {"altura": 16, "componentes": [
      {"tipo": "rotulo", "nome": "Titulo", "texto": "LISTAGEM DE TESTE", "esquerda": 0, "topo": 0, "largura": 120, "altura": 6,
       "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "rotulo", "texto": "Código", "esquerda": 0, "topo": 10, "largura": 20, "altura": 5},
      {"tipo": "rotulo", "texto": "Nome", "esquerda": 25, "topo": 10, "largura": 60, "altura": 5},
      {"tipo": "rotulo", "texto": "Valor", "esquerda": 90, "topo": 10, "largura": 30, "altura": 5, "alinhamento": "direita"},
      {"tipo": "linha", "esquerda": 0, "topo": 15.5, "largura": 197, "altura": 0}
    ]},
    "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": [
      {"tipo": "campo", "nome": "cdItem", "campo": "cdItem", "esquerda": 0, "topo": 0, "largura": 20, "altura": 5},
      {"tipo": "campo", "nome": "nmItem", "campo": "nmItem", "esquerda": 25, "topo": 0, "largura": 60, "altura": 5},
      {"tipo": "campo", "nome": "vlItem", "campo": "vlItem", "formato": "#,##0.00", "esquerda": 90, "topo": 0, "largura": 30,
       "altura": 5, "alinhamento": "direita"}
    ]},
    "sumario": {"altura": 8, "componentes": [
      {"tipo": "rotulo", "texto": "Total de itens:", "esquerda": 0, "topo": 2, "largura": 30, "altura": 5},
      {"tipo": "calculo", "nome": "Quantidade", "funcao": "contagem", "esquerda": 30, "topo": 2, "largura": 15, "altura": 5},
      {"tipo": "calculo", "nome": "TotalValor", "funcao": "soma", "campo": "vlItem", "formato": "#,##0.00", "esquerda": 90,
       "topo": 2, "largura": 30, "altura": 5, "alinhamento": "direita"}
    ]},
    "rodape": {"altura": 8, "componentes": [
      {"tipo": "linha", "esquerda": 0, "topo": 0, "largura": 197, "altura": 0},
      {"tipo": "rotulo", "texto": "Fim da página", "esquerda": 0, "topo": 2, "largura": 40, "altura": 5},
      {"tipo": "variavel", "nome": "Pagina", "variavel": "PaginaDeTotal", "esquerda": 150, "topo": 2, "largura": 47,
       "altura": 5, "alinhamento": "direita"}
    ]}
  }
})";
}

// The values are multiples of 0.5, which a double holds exactly, so totals can be compared without
// a tolerance: three rows give 1.5 + 3 + 4.5 = 9. With n = 0 the set has its columns but no rows.
std::shared_ptr<TConjuntoDadosMemoria> DadosListagem(int n) {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdItem", "nmItem", "vlItem"});
    for (int i = 1; i <= n; ++i) d->AdicionaLinha({i, QStringLiteral("Item %1").arg(i), i * 1.5});
    return d;
}

QString TextoPdf(const QString& arquivo) {
    QProcess p;
    // The final "-" sends the text to standard output, so no temporary file is needed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList PaginasPdf(const QString& arquivo) {
    QStringList l = TextoPdf(arquivo).split(QChar('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one blank. Only that piece is dropped, and an empty page before it still counts. After a
    // failure the single empty piece goes too, which leaves an empty list.
    if (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
    return l;
}

// A member that is not in the archive leaves standard output empty, and the XML loops then end
// without finding an element.
static QByteArray extrai(const QString& zip, const QString& membro) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, membro});
    if (!p.waitForFinished(60000)) return {};
    return p.readAllStandardOutput();
}

QMap<QString, QString> CelulasXlsx(const QString& arquivo) {
    QStringList compartilhadas;
    QXmlStreamReader s(extrai(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    QString atual;
    bool dentro = false;
    while (!s.atEnd()) {
        s.readNext();
        // One shared string may be split into several formatted runs, so its t pieces are joined
        // until si closes. An empty si is appended as well, because cells refer to these strings
        // by position.
        if (s.isStartElement() && s.name() == QLatin1String("si")) atual.clear(), dentro = true;
        else if (s.isStartElement() && s.name() == QLatin1String("t") && dentro) atual += s.readElementText();
        else if (s.isEndElement() && s.name() == QLatin1String("si")) compartilhadas << atual, dentro = false;
    }
    QMap<QString, QString> celulas;
    QXmlStreamReader f(extrai(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo;
    while (!f.atEnd()) {
        f.readNext();
        if (f.isStartElement() && f.name() == QLatin1String("c")) {
            // The position and type belong to the c element, while the value comes later in its v
            // child, so both are kept until then. A cell without v gets no entry in the map.
            ref = f.attributes().value("r").toString();
            tipo = f.attributes().value("t").toString();
        } else if (f.isStartElement() && f.name() == QLatin1String("v")) {
            const QString v = f.readElementText();
            // With type "s" the value is an index counted from 0: 3 means the fourth shared
            // string. An index past the end gives an empty text.
            celulas[ref] = tipo == QLatin1String("s") ? compartilhadas.value(v.toInt()) : v;
        }
    }
    return celulas;
}
