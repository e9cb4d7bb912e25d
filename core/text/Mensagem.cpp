#include "core/text/Mensagem.h"

#include "core/text/LogFile.h"

#include <QApplication>
#include <QMessageBox>

static TRespostaMensagem& resposta() {
    static TRespostaMensagem r;
    return r;
}

void DefineRespostaMensagens(TRespostaMensagem r) { resposta() = std::move(r); }

QString SubstituiParametros(const QString& texto, const QStringList& valores) {
    QString r = texto;
    int de = 0;
    for (const QString& v : valores) {
        const int pos = r.indexOf(QLatin1String("%p"), de);
        if (pos < 0) break;
        r.replace(pos, 2, v);
        de = pos + v.size();  // a value holding "%p" is never filled again
    }
    return r;
}

static int mostra(TvdMsgType tipo, const QString& texto, const QStringList& valores) {
    const QString t = SubstituiParametros(texto, valores);
    if (resposta()) return resposta()(tipo, t);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    switch (tipo) {
    case TvdMsgType::vdmtConfirm:
        return QMessageBox::question(nullptr, QStringLiteral("Confirme"), t) == QMessageBox::Yes ? 6 : 7;
    case TvdMsgType::vdmtOKCancel:
        return QMessageBox::question(nullptr, QStringLiteral("Confirme"), t, QMessageBox::Ok | QMessageBox::Cancel) ==
                       QMessageBox::Ok
                   ? 1
                   : 2;
    case TvdMsgType::vdmtError: QMessageBox::critical(nullptr, QStringLiteral("Operação não permitida"), t); return 7;
    case TvdMsgType::vdmtAlert: QMessageBox::warning(nullptr, QStringLiteral("Atenção"), t); return 7;
    case TvdMsgType::vdmtInformativo: QMessageBox::information(nullptr, QStringLiteral("Informação"), t); return 7;
    }
    return -1;
}

int MensagemAtencao(const QString& texto, const QStringList& valores) { return mostra(TvdMsgType::vdmtAlert, texto, valores); }
int MensagemErro(const QString& texto, const QStringList& valores) {
    GravaLogSQL(texto);
    return mostra(TvdMsgType::vdmtError, texto, valores);
}
int MensagemConfirmacao(const QString& texto, const QStringList& valores) { return mostra(TvdMsgType::vdmtConfirm, texto, valores); }
int MensagemOkCancelar(const QString& texto, const QStringList& valores) { return mostra(TvdMsgType::vdmtOKCancel, texto, valores); }
int MensagemInformacao(const QString& texto, const QStringList& valores) { return mostra(TvdMsgType::vdmtInformativo, texto, valores); }
