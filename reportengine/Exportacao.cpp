/*
 * Exports a laid-out report as a spreadsheet, RTF, PDF or HTML and holds the steps the formats
 * share. ExportaRelatorio works out the target names, asks about existing files and hands one
 * writer per target to GravaArquivosSeguro, which lets them all finish on temporary files before
 * replacing a target. ExportaRelatorioComAviso adds the messages. TextosVisiveis drops covered
 * texts and MontaTabelaExportada arranges the rest in rows and columns; both return pointers into
 * the document, which must outlive them and stay unchanged.
 */
#include "reportengine/Exportacao.h"

#include "reportengine/Pintor.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

QString ExtensaoExportacao(TTipoExportacao tipo) {
    switch (tipo) {
    case TTipoExportacao::Excel: return QStringLiteral(".xlsx");
    case TTipoExportacao::Word: return QStringLiteral(".rtf");
    case TTipoExportacao::Pdf: return QStringLiteral(".pdf");
    case TTipoExportacao::Html: return QStringLiteral(".html");
    }
    return {};
}

QStringList ArquivosExportacao(const QString& caminho, TTipoExportacao tipo, int paginas) {
    if (tipo != TTipoExportacao::Html || paginas <= 1) return {caminho};
    // The page number goes before the first "." of the file's own name (never of a folder).
    const QFileInfo fi(caminho);
    // The folder is cut from the path as given, separator included. With 2 pages,
    // "out/vendas.2.html" becomes "out/vendas1.html" and "out/vendas2.html": what follows the
    // first point is dropped.
    const QString pasta = caminho.left(caminho.size() - fi.fileName().size());
    const QString nome = fi.fileName();
    const int ponto = nome.indexOf('.');
    const QString base = ponto < 0 ? nome : nome.left(ponto);
    QStringList r;
    for (int n = 1; n <= paginas; ++n) r << pasta + base + QString::number(n) + QStringLiteral(".html");
    return r;
}

// Works in two passes, writing and then renaming, and throws at the first failure after removing
// the temporaries that remain. When a rename fails, targets renamed before it keep their new
// content.
void GravaArquivosSeguro(const QList<QPair<QString, TEscritorArquivo>>& arquivos) {
    QStringList temporarios;
    auto limpa = [&] {
        for (const QString& t : temporarios) QFile::remove(t);
    };
    try {
        for (const auto& a : arquivos) {
            const QFileInfo fi(a.first);
            // The temporary file lies in the target's own folder because rename() does not work
            // across file systems.
            QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
            // The file has to outlive this object, which is destroyed at the end of each turn, so
            // its removal is left to limpa.
            tmp.setAutoRemove(false);
            if (!tmp.open())
                throw EvdErro(QStringLiteral("Não foi possível criar um arquivo na pasta \"%1\".").arg(fi.absolutePath()));
            // Noted right after it is created, so that a failure in a later step still removes it.
            temporarios << tmp.fileName();
            // Temporary files are private; the export gets the old file's permissions or the usual ones.
            tmp.setPermissions(fi.exists() ? QFile::permissions(a.first)
                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther);
            tmp.close();
            if (!a.second(tmp.fileName()))
                throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(a.first));
        }
        // The names in temporarios follow the order of arquivos, so the same index pairs a
        // temporary with its target.
        for (int i = 0; i < arquivos.size(); ++i) {
            // rename() replaces the target in one step: the old file stays whole until then.
            if (std::rename(QFile::encodeName(temporarios[i]).constData(), QFile::encodeName(arquivos[i].first).constData()) != 0)
                throw EvdErro(QStringLiteral("Não foi possível substituir o arquivo \"%1\": %2.")
                                  .arg(arquivos[i].first, QString::fromLocal8Bit(std::strerror(errno))));
            // Once renamed, nothing is left under the temporary name, so limpa must not look for
            // it.
            temporarios[i].clear();
        }
    } catch (...) {
        limpa();
        throw;
    }
}

bool GravaPdfArquivo(const TDocumentoRelatorio& doc, const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = GravaPdf(doc, &f);
    // Closing flushes what is still buffered, so the error state is read after it.
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

bool ConfirmaSubstituicao(const QStringList& alvos) {
    // One question covers all the targets: a single existing page of an HTML export is enough to
    // ask it, and with none there the export goes ahead without asking.
    const bool existe = std::any_of(alvos.begin(), alvos.end(), [](const QString& a) { return QFileInfo::exists(a); });
    return !existe ||
           MensagemConfirmacao(QStringLiteral("Já existe um arquivo com o mesmo nome no local especificado.\r\rDeseja sobrescrever?")) != 7;
}

// False means the user declined the replacement; failures to create, write or replace a file come
// out as exceptions.
bool ExportaRelatorio(const TDocumentoRelatorio& doc, const QString& caminho, TTipoExportacao tipo, bool perguntaSubstituir) {
    const QStringList alvos = ArquivosExportacao(caminho, tipo, doc.NumPaginas());
    if (perguntaSubstituir && !ConfirmaSubstituicao(alvos)) return false;
    QList<QPair<QString, TEscritorArquivo>> arquivos;
    switch (tipo) {
    case TTipoExportacao::Excel: arquivos.append({caminho, [&](const QString& t) { return GravaXlsx(doc, t); }}); break;
    case TTipoExportacao::Word: arquivos.append({caminho, [&](const QString& t) { return GravaRtf(doc, t); }}); break;
    case TTipoExportacao::Pdf: arquivos.append({caminho, [&](const QString& t) { return GravaPdfArquivo(doc, t); }}); break;
    case TTipoExportacao::Html:
        // Each writer takes its own copy of the page number, as it runs after the loop has ended.
        // The references stay valid because the writers run before this function returns.
        for (int p = 0; p < alvos.size(); ++p)
            arquivos.append({alvos[p], [&doc, &alvos, p](const QString& t) { return GravaHtmlPagina(doc, p, alvos, t); }});
        break;
    }
    GravaArquivosSeguro(arquivos);
    return true;
}

static QString quebraTexto(const QString& texto, int largura) {
    QString r;
    // A width of 0 would keep the loop from advancing, so largura must be positive. A path of 70
    // characters at width 30 gives lines of 30, 30 and 10.
    for (int i = 0; i < texto.size(); i += largura) {
        if (i) r += QLatin1Char('\n');
        r += texto.mid(i, largura);
    }
    return r;
}

bool ExportaRelatorioComAviso(const TDocumentoRelatorio& doc, const QString& caminho, TTipoExportacao tipo, bool perguntaSubstituir) {
    try {
        // The caller gets false both for a declined replacement and for a failure, but only the
        // failure shows a message.
        if (!ExportaRelatorio(doc, caminho, tipo, perguntaSubstituir)) return false;
    } catch (const std::exception& e) {
        MensagemErro(QStringLiteral("Não foi possível salvar o arquivo.") + QLatin1Char('\r') + MensagemDaExcecao(e));
        return false;
    }
    MensagemInformacao(QStringLiteral("O arquivo \"%p\" foi criado com sucesso!"), {quebraTexto(caminho, 30)});
    return true;
}

namespace {

// An item that paints an opaque area over what was drawn before it.
bool CobreOQueVeioAntes(const TItemPagina& i) {
    // Lines, ellipses and pictures get an invalid colour here and so do not count as covering;
    // neither does a partly transparent fill.
    const QColor& cor = i.tipo == TTipoItem::Texto ? i.fundo : i.tipo == TTipoItem::Retangulo ? i.preenchimento : QColor();
    return cor.isValid() && cor.alpha() == 255 && i.ret.width() > 0 && i.ret.height() > 0;
}

}  // namespace

QList<const TItemPagina*> TextosVisiveis(const TPaginaRelatorio& p) {
    QList<const TItemPagina*> r;
    for (qsizetype k = 0; k < p.itens.size(); ++k) {
        const TItemPagina& i = p.itens[k];
        if (i.tipo != TTipoItem::Texto || i.texto.isEmpty()) continue;
        const double area = i.ret.width() * i.ret.height();
        bool coberto = false;
        // Items are painted in list order, so only a later one can hide this text.
        for (qsizetype j = k + 1; j < p.itens.size() && !coberto; ++j) {
            const TItemPagina& c = p.itens[j];
            if (!CobreOQueVeioAntes(c)) continue;
            const QRectF sob = c.ret.intersected(i.ret);
            // Each cover is judged alone, without adding up partial ones. A text of 40 x 5 mm has
            // 200 mm²: a cover over 170 of them hides it, one over 150 does not. A text without
            // area is judged by its top left corner.
            coberto = area > 0 ? sob.width() * sob.height() >= 0.8 * area : c.ret.contains(i.ret.topLeft());
        }
        if (!coberto) r << &i;
    }
    return r;
}

TTabelaExportada MontaTabelaExportada(const TDocumentoRelatorio& doc) {
    TTabelaExportada t;
    // Left edges at 10.1 and 10.2 mm both round to key 20, the column at 10 mm; 10.3 gives 21, the
    // column at 10.5.
    auto chave = [](double x) { return std::lround(x * 2); };  // half-millimetre columns
    // The map is ordered by key, so numbering its entries runs from left to right. The columns are
    // common to all pages, so every page is gathered before the first number is given.
    std::map<long, int> colunas;
    QList<QList<const TItemPagina*>> visiveis;
    for (const TPaginaRelatorio& p : doc.paginas) {
        visiveis << TextosVisiveis(p);
        for (const TItemPagina* i : visiveis.last()) colunas[chave(i->ret.left())] = 0;
    }
    int n = 0;
    for (auto& c : colunas) {
        c.second = n++;
        t.colunas << c.first / 2.0;
    }
    for (QList<const TItemPagina*>& itens : visiveis) {
        const qsizetype inicio = t.linhas.size();
        std::stable_sort(itens.begin(), itens.end(), [](auto* a, auto* b) { return a->ret.top() < b->ret.top(); });
        // The start value lies far above any sheet, so the first item opens a row and last() below
        // has one to return.
        double topo = -1e9;
        for (const TItemPagina* i : itens) {
            // The distance is measured from the item that opened the row: with tops at 10, 10.8
            // and 11.2 mm, the second joins the first and the third starts a new row.
            if (i->ret.top() - topo > 1.0) {
                t.linhas.append(QList<TCelulaExportada>());
                topo = i->ret.top();
            }
            t.linhas.last().append(TCelulaExportada{colunas[chave(i->ret.left())], i});
        }
        // only this page's rows: the earlier ones are in order already
        for (qsizetype k = inicio; k < t.linhas.size(); ++k)
            std::stable_sort(t.linhas[k].begin(), t.linhas[k].end(), [](auto& a, auto& b) { return a.coluna < b.coluna; });
        // The index just past this page's rows, which GravaRtf uses to place its page breaks.
        t.fimPagina << t.linhas.size();
    }
    return t;
}
