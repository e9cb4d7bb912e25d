/*
 * Decides which help page a window gets and opens it. MostraAjuda takes the configured or default
 * help from ArquivoAjudaAplicacao, has DecideAjuda turn it and the topic into an action, then
 * stays silent, warns or opens the address. DecideAjuda does not query the disk itself, since the
 * existence checks come in as functions. The configured path, the flag that it was set and the
 * opener are shared statics.
 */
#include "ui/forms/AjudaFormulario.h"

#include "core/util/Pastas.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
QString& arquivoDefinido() {
    static QString arquivo;
    return arquivo;
}
// Tells an explicitly empty help, which turns F1 off, from one never set, which falls back to the
// ajuda folder.
bool& foiDefinido() {
    static bool definido = false;
    return definido;
}
TAbreEndereco& abreEndereco() {
    static TAbreEndereco abre;
    return abre;
}
}  // namespace

QString ArquivoAjudaAplicacao() {
    if (foiDefinido()) return arquivoDefinido();
    const QString pasta = Pastas::ArquivoCompartilhado(QStringLiteral("ajuda"));
    return QFileInfo(pasta).isDir() ? pasta : QString();
}

void DefineArquivoAjudaAplicacao(const QString& arquivo) {
    arquivoDefinido() = arquivo.trimmed();
    foiDefinido() = true;
}

TAcaoAjuda DecideAjuda(const QString& arquivo, const QString& topico, const std::function<bool(const QString&)>& existe,
                       const std::function<bool(const QString&)>& ehPasta) {
    TAcaoAjuda acao;
    const QString a = arquivo.trimmed();
    if (a.isEmpty()) return acao;
    const QUrl web(a);
    // A web address is accepted without asking existe, as it is no local path.
    if (web.scheme() == QLatin1String("http") || web.scheme() == QLatin1String("https")) {
        acao.tipo = TAcaoAjuda::AbreTopico;
        acao.endereco = web;
        if (!topico.isEmpty()) acao.endereco.setFragment(topico);
        return acao;
    }
    if (!existe(a)) {
        acao.tipo = TAcaoAjuda::AjudaAusente;
        return acao;
    }
    if (ehPasta(a)) {
        const QDir pasta(a);
        // The window's own page, else the contents page of the folder.
        for (const QString& nome : {topico + QStringLiteral(".html"), QStringLiteral("index.html")}) {
            // With an empty topic the first name is just .html, so only index.html is tried.
            if (nome == QLatin1String(".html")) continue;
            const QString pagina = pasta.filePath(nome);
            if (existe(pagina)) {
                acao.tipo = TAcaoAjuda::AbreTopico;
                acao.endereco = QUrl::fromLocalFile(pagina);
                return acao;
            }
        }
        acao.tipo = TAcaoAjuda::AjudaAusente;
        return acao;
    }
    acao.tipo = TAcaoAjuda::AbreTopico;
    acao.endereco = QUrl::fromLocalFile(a);
    // For a single page the topic becomes the anchor: ajuda.html with topic Lotes ends in #Lotes.
    if (!topico.isEmpty()) acao.endereco.setFragment(topico);
    return acao;
}

QString MsgAjudaNaoEncontrada() {
    return Traduz(QStringLiteral("O arquivo de ajuda \"%p\" não foi encontrado."), QStringLiteral("uvdAjuda_msg_eAjudaNaoEncontrada"));
}

void DefineAbreEnderecoAjuda(TAbreEndereco abre) { abreEndereco() = std::move(abre); }

void MostraAjuda(const QString& topico) {
    const QString arquivo = ArquivoAjudaAplicacao();
    const TAcaoAjuda acao = DecideAjuda(
        arquivo, topico, [](const QString& p) { return QFileInfo::exists(p); },
        [](const QString& p) { return QFileInfo(p).isDir(); });
    switch (acao.tipo) {
    case TAcaoAjuda::Nenhuma: return;
    case TAcaoAjuda::AjudaAusente: MensagemAtencao(MsgAjudaNaoEncontrada(), {arquivo}); return;
    case TAcaoAjuda::AbreTopico:
        // An opener set by DefineAbreEnderecoAjuda replaces the desktop's browser; setting an
        // empty one brings it back.
        if (abreEndereco()) abreEndereco()(acao.endereco);
        else QDesktopServices::openUrl(acao.endereco);
        return;
    }
}
