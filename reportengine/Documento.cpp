/*
 * Turns a laid-out report into bytes and back, and lists the texts of a page in reading order. The
 * stream holds no field names, so the writer and reader of each record must handle the same fields
 * in the same order. A signature and a format number come first; the readers use that number to
 * leave out fields an older format did not write, which then keep their struct defaults.
 */
#include "reportengine/Documento.h"

#include "core/util/Excecoes.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>

namespace {
const quint32 kAssinatura = 0x4D52454C;  // "MREL"
// A new field needs a higher number here, a place at the end of its record and a version test in
// its reader; otherwise reports kept earlier no longer load.
const quint32 kVersao = 3;  // 2: the clickable areas carry their key; 3: pictures may be vector drawings

QDataStream& operator<<(QDataStream& s, const TItemPagina& i) {
    // The type is stored as its number, so the existing values of TTipoItem must keep their order.
    s << quint8(i.tipo) << i.ret << i.texto << i.valor << i.fonte << i.tamanho << i.negrito << i.italico << i.sublinhado
      << i.cor << i.fundo << i.preenchimento << qint32(i.alinhamento) << i.quebraLinha << i.espessura << i.imagem << i.nome
      << i.banda << i.desenho;
    return s;
}
QDataStream& ler(QDataStream& s, TItemPagina& i, quint32 versao) {
    quint8 t = 0;
    qint32 a = 0;
    s >> t >> i.ret >> i.texto >> i.valor >> i.fonte >> i.tamanho >> i.negrito >> i.italico >> i.sublinhado >> i.cor >>
        i.fundo >> i.preenchimento >> a >> i.quebraLinha >> i.espessura >> i.imagem >> i.nome >> i.banda;
    // Items of formats 1 and 2 end at banda; reading further would consume the start of whatever
    // follows.
    if (versao >= 3) s >> i.desenho;
    i.tipo = TTipoItem(t);
    i.alinhamento = a;
    return s;
}
QDataStream& operator<<(QDataStream& s, const TAreaClicavel& a) { return s << a.ret << a.acao << a.componente << a.valores << qint32(a.chave); }
QDataStream& ler(QDataStream& s, TAreaClicavel& a, quint32 versao) {
    s >> a.ret >> a.acao >> a.componente >> a.valores;
    if (versao >= 2) {
        qint32 c = 0;
        s >> c;
        a.chave = c;
    }
    return s;
}
}  // namespace

QStringList TDocumentoRelatorio::Textos(int pagina) const {
    QList<const TItemPagina*> l;
    for (const TItemPagina& i : paginas.at(pagina).itens)
        if (i.tipo == TTipoItem::Texto && !i.texto.isEmpty()) l << &i;
    std::stable_sort(l.begin(), l.end(), [](const TItemPagina* a, const TItemPagina* b) {
        if (qAbs(a->ret.top() - b->ret.top()) > 0.5) return a->ret.top() < b->ret.top();
        return a->ret.left() < b->ret.left();
    });
    QStringList r;
    for (auto* i : l) r << i->texto;
    return r;
}

QByteArray TDocumentoRelatorio::Serializa() const {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    // The same stream version is set for reading, so a newer Qt still encodes colours, images and
    // variants in the same way.
    s.setVersion(QDataStream::Qt_6_4);
    s << kAssinatura << kVersao << titulo << arquivoModelo << largura << altura << paisagem << qint32(paginas.size());
    for (const TPaginaRelatorio& p : paginas) {
        s << qint32(p.itens.size());
        for (const TItemPagina& i : p.itens) s << i;
        s << qint32(p.areas.size());
        for (const TAreaClicavel& a : p.areas) s << a;
    }
    return b;
}

TDocumentoRelatorio TDocumentoRelatorio::Desserializa(const QByteArray& dados) {
    QDataStream s(dados);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 assinatura = 0, versao = 0;
    s >> assinatura >> versao;
    // Data too short to hold the header leaves both numbers at 0 and fails here too. A format
    // newer than kVersao is refused because its additional fields could not be told apart from the
    // next record.
    if (assinatura != kAssinatura || versao < 1 || versao > kVersao) throw EvdErro(QStringLiteral("O relatório guardado não pode ser lido."));
    TDocumentoRelatorio d;
    qint32 n = 0;
    s >> d.titulo >> d.arquivoModelo >> d.largura >> d.altura >> d.paisagem >> n;
    // The status test ends the loops as soon as the data runs out, however large a damaged count
    // is.
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        TPaginaRelatorio p;
        qint32 ni = 0, na = 0;
        s >> ni;
        for (qint32 k = 0; k < ni && s.status() == QDataStream::Ok; ++k) {
            TItemPagina it;
            ler(s, it, versao);
            p.itens << it;
        }
        s >> na;
        for (qint32 k = 0; k < na && s.status() == QDataStream::Ok; ++k) {
            TAreaClicavel a;
            ler(s, a, versao);
            p.areas << a;
        }
        d.paginas << p;
    }
    // A stream keeps its first error, so this single test covers the reads above and a half-read
    // document is not returned.
    if (s.status() != QDataStream::Ok) throw EvdErro(QStringLiteral("O relatório guardado não pode ser lido."));
    return d;
}
