#include "events/sows/TfmrCadRepeticaoCioIAE.h"

#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdStaticText.h"

#include <QLabel>

namespace {
constexpr quint32 kCorAtencao = 5531122;
}

TfmrCadRepeticaoCioIAE::TfmrCadRepeticaoCioIAE(QWidget* parent) : TfmrCadPerdaReprodutivaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadRepeticaoCioIAE"));
    setWindowTitle(QStringLiteral("Repetição de Cio"));
    stdaOcorrencia->setText(QStringLiteral("&Data da repetição de cio"));
    DefinePerda(3, QStringLiteral("Cobertura_RepCio"));

    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), vdPanel1);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    QPalette p = gbAtencao->palette();
    p.setColor(QPalette::WindowText, CorTColor(kCorAtencao));
    gbAtencao->setPalette(p);
    gbAtencao->setGeometry(20, edObs->y() + 33, 420, 112);
    lbAtencao1 = new QLabel(Traduz(QStringLiteral("Ao cadastrar uma nova cobertura para uma matriz gestante, o sistema registra, "
                                                  "automaticamente, a repetição de cio.")),
                            gbAtencao);
    lbAtencao1->setObjectName(QStringLiteral("lbAtencao1"));
    lbAtencao1->setWordWrap(true);
    lbAtencao1->setGeometry(10, 18, 400, 36);
    lbAtencao2 = new QLabel(Traduz(QStringLiteral("Você só precisa cadastrar a repetição de cio aqui se a matriz ainda não foi coberta "
                                                  "novamente por motivo de tratamento ou outra ocorrência específica.")),
                            gbAtencao);
    lbAtencao2->setObjectName(QStringLiteral("lbAtencao2"));
    lbAtencao2->setWordWrap(true);
    lbAtencao2->setGeometry(10, 58, 400, 48);
    resize(width(), gbAtencao->y() + gbAtencao->height() + 90);
}

void TfmrCadRepeticaoCioIAE::SetaInfoTabela() {
    TfmrCadPerdaReprodutivaIAE::SetaInfoTabela();
    DefinePerda(3, QStringLiteral("Cobertura_RepCio"));
}
