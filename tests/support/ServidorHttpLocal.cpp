/*
 * Steers a separate HTTP peer process and reads back what it received, with the folder m_pasta as
 * the only channel besides the port. The constructor puts a first answer there before Inicia()
 * hands the folder to the peer; DefineModo() and DefineResposta() replace small files in it.
 * Pedidos() goes the other way and rebuilds each request from a pair of files sharing one base
 * name.
 */
#include "support/ServidorHttpLocal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {
// The content is written under a temporary name and then renamed, so the peer cannot read a
// half-written file. The old file goes first because QFile::rename() refuses an existing target.
void escreve(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
    f.close();
    QFile::remove(arquivo);
    QFile::rename(arquivo + QStringLiteral(".tmp"), arquivo);
}
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TServidorHttpLocal::TServidorHttpLocal() { DefineResposta("{}"); }

bool TServidorHttpLocal::Inicia(QString* erro) {
    return TParLocal::Inicia(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral(MIREL_PARES_DIR "/servidor_http.py"), QStringLiteral("--porta"), QStringLiteral("{porta}"),
                              QStringLiteral("--pasta"), m_pasta.path()},
                             erro);
}

void TServidorHttpLocal::DefineModo(TModo modo) {
    escreve(m_pasta.filePath(QStringLiteral("modo")), modo == TModo::Erro       ? QByteArray("erro")
                                                      : modo == TModo::Silencio ? QByteArray("silencio")
                                                                                : QByteArray("responde"));
}

void TServidorHttpLocal::DefineResposta(const QByteArray& resposta) { escreve(m_pasta.filePath(QStringLiteral("resposta")), resposta); }

QList<TServidorHttpLocal::TPedido> TServidorHttpLocal::Pedidos() const {
    QList<TPedido> r;
    const QStringList cabs = QDir(m_pasta.path()).entryList({QStringLiteral("pedido-*.cab")}, QDir::Files, QDir::Name);
    for (const QString& cab : cabs) {
        TPedido p;
        const QList<QByteArray> linhas = le(m_pasta.filePath(cab)).split('\n');
        p.linha = linhas.value(0).trimmed();
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QByteArray l = linhas[i].trimmed();
            const qsizetype dp = l.indexOf(':');
            if (dp > 0) p.cabecalhos.insert(l.left(dp).trimmed().toLower(), l.mid(dp + 1).trimmed());
        }
        QString corpo = cab;
        corpo.replace(QStringLiteral(".cab"), QStringLiteral(".corpo"));
        p.corpo = le(m_pasta.filePath(corpo));
        r << p;
    }
    return r;
}

QList<TServidorHttpLocal::TPedido> TServidorHttpLocal::AguardaPedidos(int n, int prazoMs) const {
    const QDeadlineTimer prazo(prazoMs);
    QList<TPedido> r = Pedidos();
    // When the time runs out the list may hold fewer than n requests, so the caller checks its
    // size.
    while (r.size() < n && !prazo.hasExpired()) {
        QThread::msleep(50);
        r = Pedidos();
    }
    return r;
}

void TServidorHttpLocal::LimpaPedidos() {
    QDir d(m_pasta.path());
    for (const QString& f : d.entryList({QStringLiteral("pedido-*")}, QDir::Files)) d.remove(f);
}

QString TServidorHttpLocal::Endereco(const QString& caminho) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(Porta()) + caminho;
}
