#!/usr/bin/env python3
"""Writes the report centre's templates of the boar productivity, gilt map, body condition,
first-parity performance, lots on the farm and hospital card into share/reports (run from the
repository's root; the files are kept in git)."""
import json
import os


def tpl(nome, titulo, cols, arquivo, extra_det=None, subs=None, paisagem=True):
    larg = 277 if paisagem else 190
    cab=[{"tipo":"rotulo","nome":"Titulo","texto":titulo,"esquerda":40,"topo":3.8,"largura":larg-80,"altura":7,"alinhamento":"centro","aoImprimir":"eventoGetTituloRelatorio","fonte":{"tamanho":13,"negrito":True}},
         {"tipo":"rotulo","nome":"SubTitulo","texto":"","esquerda":40,"topo":11,"largura":larg-80,"altura":5,"alinhamento":"centro","aoImprimir":"eventoGetSubTituloRelatorio","fonte":{"tamanho":10,"negrito":True}},
         {"tipo":"rotulo","nome":"Filtros","texto":"","esquerda":0,"topo":16.5,"largura":larg,"altura":4.5,"aoImprimir":"eventoGetFiltrosRelatorio","fonte":{"tamanho":8}},
         {"tipo":"linha","nome":"lnCabecalho","esquerda":0,"topo":21.5,"largura":larg,"altura":0}]
    det=[]
    x=0.0
    for c in cols:
        rot,campo,w=c[0],c[1],c[2]
        fmt=c[3] if len(c)>3 else None
        al="esquerda" if (fmt is None or fmt.startswith("dd")) else "direita"
        cab.append({"tipo":"rotulo","nome":"lb"+campo,"texto":rot,"esquerda":round(x,1),"topo":23,"largura":w,"altura":4.5,"alinhamento":al,"fonte":{"negrito":True}})
        d={"tipo":"campo","nome":"db"+campo,"campo":campo,"esquerda":round(x,1),"topo":0,"largura":w,"altura":4.5,"alinhamento":al}
        if len(c)>4: d["aoImprimir"]=c[4]
        # the window binds the lot link by its name: a click opens the lot's card
        if len(c)>4 and c[4]=="LinkLotePrint": d["nome"]="LinkLote"
        if fmt: d["formato"]=fmt
        det.append(d)
        x+=w+1
    if extra_det: det+=extra_det
    bandas={"cabecalho":{"nome":"BandaCabecalho","altura":28,"componentes":cab},
            "detalhe":{"nome":"BandaDetalhe","altura":4.5,"componentes":det},
            "sumario":{"nome":"BandaSumario","altura":8 + (len(subs)*12 if subs else 0),"componentes":[
                {"tipo":"linha","nome":"lnSumario","esquerda":0,"topo":1,"largura":larg,"altura":0},
                {"tipo":"rotulo","nome":"lbTotalGeral","texto":"Total:","esquerda":larg-80,"topo":2.5,"largura":50,"altura":4.5,"alinhamento":"direita","fonte":{"negrito":True}},
                {"tipo":"calculo","nome":"TotalGeral","funcao":"contagem","esquerda":larg-28,"topo":2.5,"largura":28,"altura":4.5,"alinhamento":"direita","fonte":{"negrito":True}}] + (subs or [])},
            "rodape":{"nome":"BandaRodape","altura":8,"componentes":[]}}
    d={"formato":"mirel-relatorio","versao":1,"nome":nome,"pagina":{"papel":"A4","orientacao":"paisagem" if paisagem else "retrato","margens":{"esquerda":10,"direita":10,"topo":8,"base":8}},
       "dados":"ppGeral","fonte":{"nome":"Arial","tamanho":8},"bandas":bandas}
    open(arquivo,"w").write(json.dumps(d,ensure_ascii=False,indent=1)+"\n")
D="dd/MM/yyyy"
R=os.path.join("share", "reports") + os.sep
tpl("Produtividade do Reprodutor","Produtividade do Reprodutor",[
 ("Reprodutor","Reprod",40),("Idade","Idade",14,"0"),("Monta","Monta",26),("Coberturas","Coberturas",20,"0"),
 ("Rep. Cio","RepeticaoCio",18,"0"),("% Rep. Cio","PercRepCio",20,"0.00"),("Partos","Partos",16,"0"),
 ("Nasc. Totais","NascTotais",22,"0.00"),("Vivos","Vivos",18,"0.00"),("Natimortos","Natimortos",20,"0.00"),
 ("Mumificados","Mumificados",22,"0.00"),("Mortos Nasc.","MortosAoNascer",22,"0.00"),("Montas/Cob.","MontasPorCobertura",20,"0.00")],
 R+"mrAnaliseProdutividadeReprodutor.rtm")
tpl("Mapa de Marrãs","Mapa de Marrãs",[
 ("Semana","SemanaAno",12,"0"),("Tipo","TipoSemana",16),("Matriz","id1",16),("Entrada","dtEntrada",17,D),("Nascimento","dtNascimento",17,D),
 ("Id. Ent.","IdadeEntrada",12,"0"),("1º Cio","Data1Cio",17,D),("Id. 1º Cio","Idade1Cio",14,"0"),("2º Cio","Data2Cio",17,D),
 ("3º Cio","Data3Cio",17,D),("Cobertura","dtCobertura",17,D),("Id. Cob.","IdadeCobertura",12,"0"),
 ("Ent./Cob.","IntervaloEntradaCobertura",14,"0"),("Nasc. Tot.","nuTotalNascidos",14,"0"),("Vivos","nuVivo",10,"0"),("Desm.","nuDesmamado",10,"0")],
 R+"mrMapaDeMarra.rtm")
tpl("Variação Corporal","Variação Corporal",[
 ("Matriz","IDMatriz",24),("Raça","nmRaca",32),("Ciclo","CicloMatriz",14),("Cobertura","dtCobertura",18,D),("Peso Cob.","PesoMatrizCob",18,"#,##0.00"),
 ("Peso Parto","PesoMatrizParto",18,"#,##0.00"),("Var. Parto %","VariacaoParto",20,"#,##0.00"),("Peso Desm.","PesoMatrizDesm",18,"#,##0.00"),
 ("Var. Desm. %","VariacaoDesmame",20,"#,##0.00"),("Vivos","nuVivo",12,"0"),("Desmam.","nuDesmamados",14,"0"),("IDC","IDC",10,"0"),("IDP","IDP",10,"0")],
 R+"mrVariacaoCorporal.rtm")
tpl("Desempenho de Primíparas","Desempenho de Primíparas",[
 ("Matriz","Matriz",24),("Raça","nmRaca",36),("Cobertura","dtCobertura",20,D),("Parto","dtInicioParto",20,D),("Nasc. Totais","NascidosTotais",20,"0"),
 ("Vivos","nuVivo",14,"0"),("Natimortos","nuNatimorto",18,"0"),("Mumif.","nuMumificado",14,"0"),("Desmame","dtDesmame",20,D),
 ("Desmamados","nuDesmamado",20,"0"),("Dias Lact.","DiasLactacao",18,"0"),("Peso Leitegada","PesoLeitegada",24,"#,##0.00"),("Peso Médio","PesoMedioDesmame",20,"#,##0.00")],
 R+"mrDesempenhoPrimiparas.rtm")
base=[("Lote","Lote",40,None,"LinkLotePrint"),("Fase","nmFase",30),("Entrada","DataEntrada",20,D),("Idade","IdadeAtual",14,"0"),("Entradas","TotalEntradas",18,"0"),("Prev. Saída","PrevisaoSaida",20,None,"eventoMostraPrevisaoSaida")]
tpl("Lotes na granja","Lotes na granja",base+[("Saídas","TotalSaidas",18,"0"),("Saldo","Saldo",16,"0")],R+"mrLotesFase.rtm")
tpl("Lotes na granja","Lotes na granja",base+[("Saídas","TotalSaidas",18,"0"),("Saldo","Saldo",16,"0"),("Parceiro","nmParceiro",40)],R+"mrLotesFaseT.rtm")
tpl("Lotes na granja","Lotes na granja",base+[("Mortes","SaiMorte",16,"0"),("Vendas","SaiVenda",16,"0"),("Outras","TotalOutrasSaidas",16,"0"),
  ("Saídas","TotalSaidas",16,"0"),("Saldo","Saldo",16,"0"),("Peso Ent.","PesoEntrada",18,"#,##0.00"),("Idade Ent.","IdadeEntrada",16,"0")],R+"mrLotesFaseCompleto.rtm")
tpl("Lotes na granja","Lotes na granja",[("Lote","Lote",50,None,"LinkLotePrint"),("Fase","nmFase",40),("Saldo","Saldo",20,"0")],R+"mrLotesFaseSaldo.rtm")
tpl("Lotes na granja","Lotes na granja",[("Lote","Lote",40,None,"LinkLotePrint"),("Fase","nmFase",30),("Localização","nmLocalizacao",60),("Idade","IdadeAtual",14,"0"),("Saldo","Saldo",16,"0")],R+"mrLotesFaseLocalizacao.rtm")
tpl("Ficha do Hospital","Ficha do Hospital",[("Saldo Inicial","SaldoInicial",22,"0"),("Entradas","Entrada1",18,"0"),("Venda Normal","Saida1",22,"0"),
  ("Venda Desc.","Saida2",22,"0"),("Outras saídas","Saida3",22,"0"),("Mortes","Saida4",22,""),("Saldo Final","SaldoFinal",22,"0"),("Dias","DiasFase",14,"0")],R+"mrFichaHospital.rtm")
