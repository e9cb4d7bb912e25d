#pragma once
// Help for a window (F1, or the help glyph): the topic named after the form, opened from
// the application's help. On Linux the help is a folder of pages (one "<topic>.html" per
// window, "index.html" for the rest), a single page whose anchors are the topics, or a web
// address; it is opened with the desktop's browser. Without help, F1 does nothing.
#include <QString>
#include <QUrl>
#include <functional>

// The application's help; empty means none. By default the "ajuda" folder of the shipped
// files, when it exists.
QString ArquivoAjudaAplicacao();
void DefineArquivoAjudaAplicacao(const QString& arquivo);

struct TAcaoAjuda {
    enum TTipo { Nenhuma, AbreTopico, AjudaAusente };
    TTipo tipo = Nenhuma;
    QUrl endereco;  // AbreTopico
};

// What F1 does for `topico` with the help `arquivo`; `existe` answers whether a path exists
// and `ehPasta` whether it is a folder.
TAcaoAjuda DecideAjuda(const QString& arquivo, const QString& topico,
                       const std::function<bool(const QString&)>& existe,
                       const std::function<bool(const QString&)>& ehPasta);

// The message shown when the help named by the application is not there (%p: its path).
QString MsgAjudaNaoEncontrada();

// Decides and acts: opens the page, or shows the message. Tests replace the opening.
void MostraAjuda(const QString& topico);
using TAbreEndereco = std::function<bool(const QUrl&)>;
void DefineAbreEnderecoAjuda(TAbreEndereco abre);
