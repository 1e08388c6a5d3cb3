<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Wklej</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Searching...</source>
        <translation>Wyszukiwanie...</translation>
    </message>
    <message>
        <source>No price checkers found</source>
        <translation>Nie znaleziono sprawdzarek cen</translation>
    </message>
    <message>
        <source>1 price checker</source>
        <translation>1 sprawdzarka cen</translation>
    </message>
    <message numerus="yes">
        <source>%1 price checkers</source>
        <translation>
            <numerusform>%1 sprawdzarka cen</numerusform>
            <numerusform>%1 sprawdzarki cen</numerusform>
            <numerusform>%1 sprawdzarek cen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 not answering</source>
        <translation>
            <numerusform>%1 nie odpowiada</numerusform>
            <numerusform>%1 nie odpowiadają</numerusform>
            <numerusform>%1 nie odpowiada</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 with invalid settings</source>
        <translation>
            <numerusform>%1 z błędnymi ustawieniami</numerusform>
            <numerusform>%1 z błędnymi ustawieniami</numerusform>
            <numerusform>%1 z błędnymi ustawieniami</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 sharing an address</source>
        <translation>
            <numerusform>%1 ze wspólnym adresem</numerusform>
            <numerusform>%1 ze wspólnym adresem</numerusform>
            <numerusform>%1 ze wspólnym adresem</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 busy</source>
        <translation>
            <numerusform>%1 zajęta</numerusform>
            <numerusform>%1 zajęte</numerusform>
            <numerusform>%1 zajętych</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 with a password</source>
        <translation>
            <numerusform>%1 z hasłem</numerusform>
            <numerusform>%1 z hasłem</numerusform>
            <numerusform>%1 z hasłem</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 not reaching their server</source>
        <translation>
            <numerusform>%1 nie łączy się ze swoim serwerem</numerusform>
            <numerusform>%1 nie łączą się ze swoimi serwerami</numerusform>
            <numerusform>%1 nie łączy się ze swoimi serwerami</numerusform>
        </translation>
    </message>
    <message>
        <source>Asking 1 price checker: %1 done</source>
        <translation>Odpytywanie 1 sprawdzarki cen: gotowe %1</translation>
    </message>
    <message numerus="yes">
        <source>Asking %1 price checkers: %2 done</source>
        <translation>
            <numerusform>Odpytywanie %1 sprawdzarek cen: gotowe %2</numerusform>
            <numerusform>Odpytywanie %1 sprawdzarek cen: gotowe %2</numerusform>
            <numerusform>Odpytywanie %1 sprawdzarek cen: gotowe %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>The address and mask given on the command line are not used: &quot;Analyze network settings of this computer&quot; reads this computer&apos;s own settings.</source>
        <translation>Adres i maska podane w wierszu poleceń nie są używane: &quot;Odczytaj ustawienia sieciowe tego komputera&quot; pobiera własne ustawienia tego komputera.</translation>
    </message>
</context>
<context>
    <name>comm</name>
    <message>
        <source>The name is too long: a price checker keeps up to %1 characters</source>
        <translation>Nazwa jest za długa: sprawdzarka cen przechowuje do %1 znaków</translation>
    </message>
    <message>
        <source>The name may hold only letters A-Z, digits, spaces, &quot;-&quot; and &quot;_&quot;</source>
        <translation>Nazwa może zawierać tylko litery A-Z, cyfry, spacje, &quot;-&quot; i &quot;_&quot;</translation>
    </message>
    <message>
        <source>No network connection - connect this computer to the price checkers&apos; network and press Refresh</source>
        <translation>Brak połączenia sieciowego - podłącz ten komputer do sieci sprawdzarek cen i naciśnij Odśwież</translation>
    </message>
    <message>
        <source> (interfaces tried: </source>
        <translation> (sprawdzone interfejsy: </translation>
    </message>
    <message>
        <source>Error sending UDP frame - program will be closed.</source>
        <translation>Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.</translation>
    </message>
    <message>
        <source>Before configuration switch off Price Checker&apos;s server</source>
        <translation>Przed konfiguracją wyłącz serwer sprawdzarek cen</translation>
    </message>
    <message>
        <source>(e.g. qelvaro.exe).</source>
        <translation>(np. qelvaro.exe).</translation>
    </message>
    <message>
        <source>Error No: </source>
        <translation>Numer błędu: </translation>
    </message>
    <message>
        <source>Description:  </source>
        <translation>Opis błędu:  </translation>
    </message>
    <message>
        <source>Check if computer has static IP</source>
        <translation>Sprawdź, czy komputer ma stały adres IP</translation>
    </message>
    <message>
        <source>and if local network is available.</source>
        <translation>i czy sieć lokalna jest dostępna</translation>
    </message>
    <message>
        <source>(local connection is switched on).</source>
        <translation>(połączenie lokalne jest włączone).</translation>
    </message>
    <message>
        <source>Incorrect name or function parameter</source>
        <translation>Błędna nazwa lub parametr funkcji</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Błąd wewnętrzny</translation>
    </message>
    <message>
        <source>No access - probably incorrect password</source>
        <translation>Brak dostępu - prawdopodobnie błędne hasło</translation>
    </message>
    <message>
        <source>No answer from price checker</source>
        <translation>Brak odpowiedzi sprawdzarki cen</translation>
    </message>
    <message>
        <source>Sequence was not sent</source>
        <translation>Sekwencja nie została wysłana</translation>
    </message>
    <message>
        <source>Out of range error</source>
        <translation>Błąd: wartość poza zakresem</translation>
    </message>
    <message>
        <source>. Port %1 is privileged: run the program as root, or grant it the right with &apos;setcap cap_net_bind_service=+ep pcconfig&apos;</source>
        <translation>. Port %1 jest uprzywilejowany: uruchom program jako root albo nadaj mu uprawnienie poleceniem &apos;setcap cap_net_bind_service=+ep pcconfig&apos;</translation>
    </message>
    <message>
        <source>Windows Sockets error %1</source>
        <translation>Błąd Windows Sockets %1</translation>
    </message>
    <message>
        <source>send on a closed socket</source>
        <translation>wysyłanie przez zamknięte gniazdo</translation>
    </message>
    <message>
        <source>socket</source>
        <translation>tworzenie gniazda</translation>
    </message>
    <message>
        <source>allow broadcast</source>
        <translation>zezwolenie na rozgłaszanie</translation>
    </message>
    <message>
        <source>ask for arrival interfaces</source>
        <translation>włączenie informacji o interfejsie odbioru</translation>
    </message>
    <message>
        <source>bind to UDP port %1</source>
        <translation>powiązanie z portem UDP %1</translation>
    </message>
    <message>
        <source>send to %1 port %2</source>
        <translation>wysyłanie do %1, port %2</translation>
    </message>
    <message>
        <source>send to %1</source>
        <translation>wysyłanie do %1</translation>
    </message>
    <message>
        <source>receive</source>
        <translation>odbiór</translation>
    </message>
    <message>
        <source>start Windows Sockets</source>
        <translation>uruchomienie Windows Sockets</translation>
    </message>
    <message>
        <source>make the socket non-blocking</source>
        <translation>przełączenie gniazda w tryb nieblokujący</translation>
    </message>
    <message>
        <source>claim UDP port %1 for this program alone</source>
        <translation>zastrzeżenie portu UDP %1 tylko dla tego programu</translation>
    </message>
    <message>
        <source>Setting not confirmed by price checker: </source>
        <translation>Sprawdzarka cen nie potwierdziła ustawienia: </translation>
    </message>
    <message>
        <source>Price checker busy - another programming session in progress</source>
        <translation>Sprawdzarka cen zajęta - trwa inna sesja programowania</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an address, a block such as 10.20.0.0/24 or a range such as 10.20.0.1-10.20.0.40</source>
        <translation>&quot;%1&quot; nie jest adresem, blokiem takim jak 10.20.0.0/24 ani zakresem takim jak 10.20.0.1-10.20.0.40</translation>
    </message>
    <message>
        <source>The range &quot;%1&quot; ends below its first address</source>
        <translation>Zakres &quot;%1&quot; kończy się poniżej swojego pierwszego adresu</translation>
    </message>
    <message>
        <source>The ranges hold %1 addresses; at most %2 can be searched</source>
        <translation>Zakresy obejmują %1 adresów; można przeszukać najwyżej %2</translation>
    </message>
    <message>
        <source>255.255.255.255 is the broadcast address; the search by address sends to single addresses</source>
        <translation>255.255.255.255 to adres rozgłoszeniowy; wyszukiwanie po adresie wysyła do pojedynczych adresów</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of the network of interface %2</source>
        <translation>%1 to adres rozgłoszeniowy sieci interfejsu %2</translation>
    </message>
    <message>
        <source>%1 of the %2 addresses to search could not be sent to, from %3 on (%4): no price checker there was asked.</source>
        <translation>Do %1 z %2 szukanych adresów nie można było wysłać, począwszy od %3 (%4): o sprawdzarki pod nimi nie zapytano.</translation>
    </message>
    <message>
        <source>The price checker takes its address from a DHCP server (its setting DH is on): an address set here would not be used.</source>
        <translation>Sprawdzarka cen pobiera adres z serwera DHCP (jej ustawienie DH jest włączone): ustawiony tu adres nie zostałby użyty.</translation>
    </message>
    <message>
        <source>The price checker did not answer at its new address %1 after the change</source>
        <translation>Po zmianie sprawdzarka cen nie odpowiedziała pod nowym adresem %1</translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <source>not known</source>
        <translation>nieznany</translation>
    </message>
    <message>
        <source>%1 is outside the price checker&apos;s present network %2 (its router: %3). It stays reachable from here only if the routers lead there too.</source>
        <translation>%1 leży poza obecną siecią sprawdzarki cen %2 (jej router: %3). Pozostanie osiągalna stąd tylko wtedy, gdy routery prowadzą także tam.</translation>
    </message>
    <message>
        <source>%1 is the network or broadcast address of the price checker&apos;s network %2: no price checker can be reached there.</source>
        <translation>%1 to adres sieci lub adres rozgłoszeniowy sieci sprawdzarki cen %2: pod tym adresem żadna sprawdzarka cen nie będzie osiągalna.</translation>
    </message>
    <message>
        <source>The price checker&apos;s mask &quot;%1&quot; is no network mask: whether %2 is on its present network cannot be told.</source>
        <translation>Maska sprawdzarki cen &quot;%1&quot; nie jest maską sieci: nie można stwierdzić, czy %2 leży w jej obecnej sieci.</translation>
    </message>
</context>
<context>
    <name>devicelist::DeviceListModel</name>
    <message>
        <source>VKR (mode: 3-lines/free)</source>
        <translation>VKR (tryb: 3 linie/wolny)</translation>
    </message>
    <message>
        <source>VKR (mode: 2-lines)</source>
        <translation>VKR (tryb: 2 linie)</translation>
    </message>
    <message>
        <source>Price Checker&apos;s IP</source>
        <translation>IP sprawdzarki</translation>
    </message>
    <message>
        <source>Server&apos;s IP</source>
        <translation>IP serwera</translation>
    </message>
    <message>
        <source>Price Checker&apos;s type</source>
        <translation>Typ sprawdzarki</translation>
    </message>
    <message>
        <source>3-lines/free</source>
        <translation>3 linie/wolny</translation>
    </message>
    <message>
        <source>2-lines</source>
        <translation>2 linie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Not answering</source>
        <translation>Nie odpowiada</translation>
    </message>
    <message>
        <source>Invalid settings</source>
        <translation>Nieprawidłowe ustawienia</translation>
    </message>
    <message>
        <source>Address shared</source>
        <translation>Zdublowany adres</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zajęta</translation>
    </message>
    <message>
        <source>Password needed</source>
        <translation>Wymaga hasła</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Router&apos;s IP</source>
        <translation>IP bramy</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Tryb wyświetlacza</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Rozgłoszenie</translation>
    </message>
    <message>
        <source>By address</source>
        <translation>Po adresie</translation>
    </message>
    <message>
        <source>Reached</source>
        <translation>Sposób wykrycia</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Zamknięte</translation>
    </message>
    <message>
        <source>Looking for its server</source>
        <translation>Szuka swojego serwera</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Nawiązywane</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>Reset by the server</source>
        <translation>Zerwane przez serwer</translation>
    </message>
    <message>
        <source>Link server log-in failed</source>
        <translation>Nieudane logowanie do serwera łącza</translation>
    </message>
    <message>
        <source>Logging in to the link server</source>
        <translation>Logowanie do serwera łącza</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznane</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>Set by hand</source>
        <translation>Ustawiony ręcznie</translation>
    </message>
    <message>
        <source>Not obtained yet</source>
        <translation>Jeszcze nie uzyskany</translation>
    </message>
    <message>
        <source>Looking for its server on the network: no answer</source>
        <translation>Szuka w sieci swojego serwera: brak odpowiedzi</translation>
    </message>
    <message>
        <source>Looking for its server %1 on the network: no answer</source>
        <translation>Szuka w sieci swojego serwera %1: brak odpowiedzi</translation>
    </message>
    <message>
        <source>Did not answer after it was found: its settings are unknown</source>
        <translation>Nie odpowiedziała po wykryciu: jej ustawienia są nieznane</translation>
    </message>
    <message>
        <source>Busy: another programming session holds it</source>
        <translation>Zajęta: trzyma ją inna sesja programowania</translation>
    </message>
    <message>
        <source>Another price checker answers at the same address</source>
        <translation>Inna sprawdzarka cen odpowiada pod tym samym adresem</translation>
    </message>
    <message>
        <source>Reports invalid settings: opening it offers a return to factory settings</source>
        <translation>Zgłasza błędne ustawienia: po jej otwarciu można przywrócić ustawienia fabryczne</translation>
    </message>
    <message>
        <source>Its password is needed: opening it asks for it</source>
        <translation>Potrzebne jest jej hasło: po jej otwarciu program o nie zapyta</translation>
    </message>
    <message>
        <source>Owner name: %1</source>
        <translation>Nazwa właściciela: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Owner name</source>
        <translation>Nazwa właściciela</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message>
        <source>Address from</source>
        <translation>Źródło adresu</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
</context>
<context>
    <name>dialogs::AutoIpDialog</name>
    <message numerus="yes">
        <source>%n of these price checkers take their address from DHCP: they keep a new address only until their next restart, when the DHCP server gives them one again:</source>
        <translation>
            <numerusform>%n z tych sprawdzarek cen pobiera adres z DHCP: nowy adres zachowa tylko do następnego uruchomienia, gdy serwer DHCP ponownie nada jej adres:</numerusform>
            <numerusform>%n z tych sprawdzarek cen pobierają adres z DHCP: nowe adresy zachowają tylko do następnego uruchomienia, gdy serwer DHCP ponownie nada im adresy:</numerusform>
            <numerusform>%n z tych sprawdzarek cen pobiera adres z DHCP: nowe adresy zachowają tylko do następnego uruchomienia, gdy serwer DHCP ponownie nada im adresy:</numerusform>
        </translation>
    </message>
    <message>
        <source>Set IP&apos;s for all Price Checkers</source>
        <translation>Adresy IP wszystkich sprawdzarek cen</translation>
    </message>
    <message>
        <source>Starting IP address:</source>
        <translation>Początkowy adres IP:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Ustaw</translation>
    </message>
    <message>
        <source>Bad beginning price checker&apos;s IP</source>
        <translation>Błędny początkowy adres IP sprawdzarki cen</translation>
    </message>
    <message>
        <source>Numbers all listed, in the program&apos;s order</source>
        <translation>Numeruje całą listę, w kolejności programu</translation>
    </message>
    <message>
        <source>Give the price checkers these addresses anyway?</source>
        <translation>Mimo to nadać sprawdzarkom cen te adresy?</translation>
    </message>
    <message>
        <source>These price checkers were not given their new address:</source>
        <translation>Tym sprawdzarkom cen nie nadano nowego adresu:</translation>
    </message>
    <message numerus="yes">
        <source>%n selected price checkers, in the program&apos;s order</source>
        <translation>
            <numerusform>%n wybrana sprawdzarka cen, w kolejności programu</numerusform>
            <numerusform>%n wybrane sprawdzarki cen, w kolejności programu</numerusform>
            <numerusform>%n wybranych sprawdzarek cen, w kolejności programu</numerusform>
        </translation>
    </message>
    <message>
        <source>Auto IP: %1 of %2 given their new address</source>
        <translation>Auto IP: nowy adres otrzymało %1 z %2</translation>
    </message>
    <message numerus="yes">
        <source>, %n with a password not known</source>
        <translation>
            <numerusform>, %n z nieznanym hasłem</numerusform>
            <numerusform>, %n z nieznanym hasłem</numerusform>
            <numerusform>, %n z nieznanym hasłem</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dialogs::AutoIpPreview</name>
    <message>
        <source>Auto IP: new addresses</source>
        <translation>Auto IP: nowe adresy</translation>
    </message>
    <message>
        <source>Price Checker&apos;s IP</source>
        <translation>IP sprawdzarki</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>New IP</source>
        <translation>Nowy IP</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Uwagi</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>passed over: %1</source>
        <translation>pominięty: %1</translation>
    </message>
    <message>
        <source>Price checkers to number: %1</source>
        <translation>Sprawdzarki cen do ponumerowania: %1</translation>
    </message>
    <message>
        <source>Price checkers to number: %1; addresses passed over: %2</source>
        <translation>Sprawdzarki cen do ponumerowania: %1; pominięte adresy: %2</translation>
    </message>
</context>
<context>
    <name>dialogs::ChangeIpDialog</name>
    <message>
        <source>The price checker takes its address from DHCP: it keeps a new address only until its next restart, when the DHCP server gives it one again.</source>
        <translation>Sprawdzarka cen pobiera adres z DHCP: nowy adres zachowa tylko do następnego uruchomienia, gdy serwer DHCP ponownie nada jej adres.</translation>
    </message>
    <message>
        <source>Change IP</source>
        <translation>Zmiana IP</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Ustaw</translation>
    </message>
    <message>
        <source>Bad price checker&apos;s IP</source>
        <translation>Błędny adres IP sprawdzarki cen</translation>
    </message>
    <message>
        <source>Found by its address, through a router: the price checker must still be reachable through the router at its new address.</source>
        <translation>Znaleziona po adresie, przez router: sprawdzarka cen musi pozostać osiągalna przez router pod nowym adresem.</translation>
    </message>
    <message>
        <source>Give the price checker this address anyway?</source>
        <translation>Mimo to nadać sprawdzarce cen ten adres?</translation>
    </message>
    <message>
        <source>%1 (MAC %2)</source>
        <translation>%1 (MAC %2)</translation>
    </message>
    <message>
        <source>%1 was not given %2: %3</source>
        <translation>%1 nie otrzymała adresu %2: %3</translation>
    </message>
    <message>
        <source>%1 is now %2</source>
        <translation>%1 ma teraz adres %2</translation>
    </message>
</context>
<context>
    <name>dialogs::FindByAddressDialog</name>
    <message>
        <source>Find by address</source>
        <translation>Wyszukiwanie po adresie</translation>
    </message>
    <message>
        <source>Addresses of price checkers that the broadcast does not reach (behind a router, over a VPN): addresses, blocks such as 10.20.0.0/24 or ranges such as 10.20.0.1-10.20.0.40, separated by spaces.</source>
        <translation>Adresy sprawdzarek cen, do których nie dociera rozgłoszenie (za routerem, przez VPN): adresy, bloki takie jak 10.20.0.0/24 lub zakresy takie jak 10.20.0.1-10.20.0.40, oddzielone spacjami.</translation>
    </message>
    <message>
        <source>Every refresh until the program ends also asks these addresses, up to 4096 of them. Leave the field empty to search by broadcast alone.</source>
        <translation>Każde odświeżenie aż do zamknięcia programu odpytuje także te adresy, najwyżej 4096. Zostaw pole puste, aby wyszukiwać tylko przez rozgłoszenie.</translation>
    </message>
    <message>
        <source>.<byte value="xd"/>Nothing was sent.</source>
        <translation>.<byte value="xd"/>Nic nie zostało wysłane.</translation>
    </message>
</context>
<context>
    <name>dialogs::IdentifyCommand</name>
    <message>
        <source>%1 (%2): its lights now blink</source>
        <translation>%1 (%2): jej lampki teraz migają</translation>
    </message>
    <message>
        <source>%1 (%2) did not answer</source>
        <translation>%1 (%2) nie odpowiedziała</translation>
    </message>
    <message>
        <source>%1 (%2) did not blink: %3</source>
        <translation>%1 (%2) nie miga: %3</translation>
    </message>
</context>
<context>
    <name>dialogs::PasswordDialog</name>
    <message>
        <source>Price checker&apos;s password</source>
        <translation>Hasło sprawdzarki cen</translation>
    </message>
    <message>
        <source>A write leaves the price checker without a password.</source>
        <translation>Zapis pozostawia sprawdzarkę cen bez hasła.</translation>
    </message>
</context>
<context>
    <name>dialogs::PasswordPrompt</name>
    <message>
        <source>The price checker %1 is protected by a password:</source>
        <translation>Sprawdzarka cen %1 jest chroniona hasłem:</translation>
    </message>
    <message>
        <source>Some price checkers are protected by a password. The password to try on them:</source>
        <translation>Niektóre sprawdzarki cen są chronione hasłem. Hasło do wypróbowania na nich:</translation>
    </message>
    <message>
        <source>The password did not open these price checkers; they were skipped:</source>
        <translation>Hasło nie otworzyło tych sprawdzarek cen; zostały pominięte:</translation>
    </message>
</context>
<context>
    <name>dialogs::PlanDialog</name>
    <message>
        <source>Open plan</source>
        <translation>Otwórz plan</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Pliki CSV (*.csv);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Zapisz raport</translation>
    </message>
    <message>
        <source>change</source>
        <translation>zmiana</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>bez zmian</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nie znaleziono</translation>
    </message>
    <message>
        <source>conflict</source>
        <translation>konflikt</translation>
    </message>
    <message>
        <source>not answering</source>
        <translation>nie odpowiada</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>błąd</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>pominięto</translation>
    </message>
    <message>
        <source>changing address</source>
        <translation>zmiana adresu</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>sprawdzanie</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>zapis</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etykieta</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Found at</source>
        <translation>Znaleziona pod</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Server&apos;s IP</source>
        <translation>IP serwera</translation>
    </message>
    <message>
        <source>Router&apos;s IP</source>
        <translation>IP bramy</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maska</translation>
    </message>
    <message>
        <source>Display mode</source>
        <translation>Tryb wyświetlacza</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Działanie</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Save report...</source>
        <translation>Zapisz raport...</translation>
    </message>
    <message>
        <source>Cannot read the plan %1:<byte value="xd"/>%2</source>
        <translation>Nie można odczytać planu %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The plan is refused and nothing was sent:<byte value="xd"/></source>
        <translation>Plan odrzucono, nic nie zostało wysłane:<byte value="xd"/></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Check the lines to apply, then Start.</source>
        <translation>Zaznacz wiersze do wykonania i naciśnij Start.</translation>
    </message>
    <message>
        <source>A checked line is a conflict: uncheck it first.</source>
        <translation>Zaznaczony wiersz jest w konflikcie: najpierw go odznacz.</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>czeka</translation>
    </message>
    <message>
        <source>0 of %1</source>
        <translation>0 z %1</translation>
    </message>
    <message>
        <source>Done: %1 of %2 lines ok or unchanged.</source>
        <translation>Gotowe: wiersze ok lub bez zmian: %1 z %2.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source> - stopping after this line</source>
        <translation> - zatrzymanie po tym wierszu</translation>
    </message>
    <message>
        <source>Cannot save the report to %1:<byte value="xd"/>%2</source>
        <translation>Nie można zapisać raportu do %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Apply plan</source>
        <translation>Zastosuj plan</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>zajęta</translation>
    </message>
    <message>
        <source>password</source>
        <translation>hasło</translation>
    </message>
</context>
<context>
    <name>dialogs::ReportSaving</name>
    <message>
        <source>Save report</source>
        <translation>Zapisz raport</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Pliki CSV (*.csv);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Nothing has been changed from this window yet: there is no report to save.</source>
        <translation>Z tego okna nic jeszcze nie zmieniono: nie ma raportu do zapisania.</translation>
    </message>
    <message>
        <source>Cannot save the report to %1:<byte value="xd"/>%2</source>
        <translation>Nie można zapisać raportu do %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Report saved to %1</source>
        <translation>Raport zapisano do %1</translation>
    </message>
</context>
<context>
    <name>dialogs::SettingsDialog</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Bad price checker&apos;s IP</source>
        <translation>Błędny adres IP sprawdzarki cen</translation>
    </message>
    <message>
        <source>Bad subnet mask</source>
        <translation>Błędna maska podsieci</translation>
    </message>
    <message>
        <source>Bad router&apos;s IP</source>
        <translation>Błędny adres IP bramy</translation>
    </message>
    <message>
        <source>Bad server&apos;s IP</source>
        <translation>Błędny adres IP serwera</translation>
    </message>
    <message>
        <source>No data to set</source>
        <translation>Brak danych do ustawienia</translation>
    </message>
    <message>
        <source>IP address  not recognized.</source>
        <translation>Nie rozpoznano adresu IP.</translation>
    </message>
    <message>
        <source>Subnet mask not recognized.</source>
        <translation>Nie rozpoznano maski podsieci.</translation>
    </message>
    <message>
        <source>You should write it manually.</source>
        <translation>Wpisz brakujące wartości ręcznie.</translation>
    </message>
    <message>
        <source>Price Checker&apos;s MAC</source>
        <translation>MAC sprawdzarki cen</translation>
    </message>
    <message>
        <source>Price Checker&apos;s IP</source>
        <translation>IP sprawdzarki cen</translation>
    </message>
    <message>
        <source>Router&apos;s IP</source>
        <translation>IP bramy</translation>
    </message>
    <message>
        <source>Server&apos;s IP</source>
        <translation>IP serwera</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Maska podsieci</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>Analyze network settings of this computer</source>
        <translation>Odczytaj ustawienia sieciowe tego komputera</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Ustaw</translation>
    </message>
    <message>
        <source>Price Checker&apos;s configuration</source>
        <translation>Konfiguracja sprawdzarki cen</translation>
    </message>
    <message>
        <source>VKR (mode: 3-lines/free)</source>
        <translation>VKR (tryb: 3 linie/wolny)</translation>
    </message>
    <message>
        <source>VKR (mode: 2-lines)</source>
        <translation>VKR (tryb: 2 linie)</translation>
    </message>
    <message>
        <source>Another price checker has the same IP - give one of them a new address with Change IP first</source>
        <translation>Inna sprawdzarka cen ma ten sam adres IP - najpierw nadaj jednej z nich nowy adres przyciskiem Zmień IP</translation>
    </message>
    <message>
        <source>Global settings for all price checkers</source>
        <translation>Wspólne ustawienia wszystkich sprawdzarek cen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Some settings are invalid. Do you want to solve this problem by return to default factory settings?</source>
        <translation>Niektóre ustawienia są nieprawidłowe. Czy przywrócić ustawienia fabryczne, aby usunąć ten problem?</translation>
    </message>
    <message>
        <source>Error during writing parametres to price checker</source>
        <translation>Błąd podczas zapisu parametrów do sprawdzarki cen</translation>
    </message>
    <message>
        <source>These price checkers were not written:</source>
        <translation>Do tych sprawdzarek cen nie zapisano ustawień:</translation>
    </message>
    <message>
        <source>None of these price checkers answers: there is nothing to write</source>
        <translation>Żadna z tych sprawdzarek cen nie odpowiada: nie ma czego zapisać</translation>
    </message>
    <message numerus="yes">
        <source>Global settings for %n selected price checkers</source>
        <translation>
            <numerusform>Wspólne ustawienia %n wybranej sprawdzarki cen</numerusform>
            <numerusform>Wspólne ustawienia %n wybranych sprawdzarek cen</numerusform>
            <numerusform>Wspólne ustawienia %n wybranych sprawdzarek cen</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, not answering: %1</source>
        <translation>Pominięte, nie odpowiadają: %1</translation>
    </message>
    <message>
        <source>%1: not returned to factory settings: %2</source>
        <translation>%1: nie przywrócono ustawień fabrycznych: %2</translation>
    </message>
    <message>
        <source>%1: returned to factory settings</source>
        <translation>%1: przywrócono ustawienia fabryczne</translation>
    </message>
    <message>
        <source>%1: not written: %2</source>
        <translation>%1: nie zapisano: %2</translation>
    </message>
    <message>
        <source>%1: server, router, mask and display mode written and read back</source>
        <translation>%1: serwer, brama, maska i tryb wyświetlacza zapisane i odczytane ponownie</translation>
    </message>
    <message>
        <source>%1: server, router and mask written and read back</source>
        <translation>%1: serwer, brama i maska zapisane i odczytane ponownie</translation>
    </message>
    <message>
        <source>Set all: %1 of %2 written</source>
        <translation>Ustaw wszystkie: zapisano %1 z %2</translation>
    </message>
    <message numerus="yes">
        <source>, %n not answering</source>
        <translation>
            <numerusform>, %n nie odpowiada</numerusform>
            <numerusform>, %n nie odpowiadają</numerusform>
            <numerusform>, %n nie odpowiada</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n failed</source>
        <translation>
            <numerusform>, %n z błędem</numerusform>
            <numerusform>, %n z błędem</numerusform>
            <numerusform>, %n z błędem</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n with a password not known</source>
        <translation>
            <numerusform>, %n z nieznanym hasłem</numerusform>
            <numerusform>, %n z nieznanym hasłem</numerusform>
            <numerusform>, %n z nieznanym hasłem</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>mainwindow::ColumnMenu</name>
    <message>
        <source>MAC as on the label</source>
        <translation>MAC jak na etykiecie</translation>
    </message>
</context>
<context>
    <name>mainwindow::FindBar</name>
    <message>
        <source>Find:</source>
        <translation>Szukaj:</translation>
    </message>
    <message>
        <source>IP, server or MAC</source>
        <translation>IP, serwer lub MAC</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Szukaj</translation>
    </message>
    <message>
        <source>Shown: %1 of %2</source>
        <translation>Widoczne: %1 z %2</translation>
    </message>
</context>
<context>
    <name>mainwindow::ListExport</name>
    <message>
        <source>Save list</source>
        <translation>Zapisz listę</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Pliki CSV (*.csv);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Save list...</source>
        <translation>Zapisz listę...</translation>
    </message>
    <message>
        <source>Include masks</source>
        <translation>Dołącz maski</translation>
    </message>
    <message>
        <source>Cannot save the list to %1:<byte value="xd"/>%2</source>
        <translation>Nie można zapisać listy do %1:<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>List saved to %1</source>
        <translation>Listę zapisano do %1</translation>
    </message>
</context>
<context>
    <name>mainwindow::MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>E&amp;dycja</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Po&amp;moc</translation>
    </message>
    <message>
        <source>&amp;About pcconfig</source>
        <translation>&amp;O programie pcconfig</translation>
    </message>
    <message>
        <source>pcconfig %1 - finds the price checkers on the network and sets their addresses.<byte value="xd"/><byte value="xd"/>Licence: MIT. Copyright (c) 2026 The pcconfig developers.<byte value="xd"/>Qt %2</source>
        <translation>pcconfig %1 - wyszukuje sprawdzarki cen w sieci i ustawia ich adresy.<byte value="xd"/><byte value="xd"/>Licencja: MIT. Copyright (c) 2026 The pcconfig developers.<byte value="xd"/>Qt %2</translation>
    </message>
</context>
<context>
    <name>mainwindow::MainWindow</name>
    <message>
        <source>Price Checker&apos;s configuration (ver.%1)</source>
        <translation>Konfiguracja sprawdzarek cen (wer. %1)</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Odśwież</translation>
    </message>
    <message>
        <source>&amp;Change IP</source>
        <translation>&amp;Zmień IP</translation>
    </message>
    <message>
        <source>&amp;Auto IP</source>
        <translation>&amp;Auto IP</translation>
    </message>
    <message>
        <source>&amp;Set</source>
        <translation>&amp;Ustaw</translation>
    </message>
    <message>
        <source>S&amp;et all</source>
        <translation>Ustaw &amp;wszystkie</translation>
    </message>
    <message>
        <source>Apply plan...</source>
        <translation>Zastosuj plan...</translation>
    </message>
    <message>
        <source>Find by address...</source>
        <translation>Znajdź po adresie...</translation>
    </message>
    <message>
        <source>Save report...</source>
        <translation>Zapisz raport...</translation>
    </message>
    <message>
        <source>No price checker matches &quot;%1&quot;</source>
        <translation>Żadna sprawdzarka cen nie pasuje do „%1”</translation>
    </message>
    <message>
        <source>Identify</source>
        <translation>Identyfikuj</translation>
    </message>
</context>
<context>
    <name>netinfo</name>
    <message>
        <source>Computer IP (%1) out of range</source>
        <translation>Adres IP komputera (%1) poza zakresem</translation>
    </message>
    <message>
        <source>Subnet mask (%1) out of range</source>
        <translation>Maska podsieci (%1) poza zakresem</translation>
    </message>
</context>
<context>
    <name>operations</name>
    <message>
        <source>%1 is held by another price checker (%2)</source>
        <translation>%1 ma już inna sprawdzarka cen (%2)</translation>
    </message>
    <message>
        <source>%1 is the server&apos;s address of the price checker %2</source>
        <translation>%1 to adres serwera sprawdzarki cen %2</translation>
    </message>
    <message>
        <source>%1 is the router&apos;s address of the price checker %2</source>
        <translation>%1 to adres bramy sprawdzarki cen %2</translation>
    </message>
    <message>
        <source>%1 is this computer&apos;s address (%2)</source>
        <translation>%1 to adres tego komputera (%2)</translation>
    </message>
    <message>
        <source>%1 is the address of this computer&apos;s network %2 (%3)</source>
        <translation>%1 to adres sieci tego komputera %2 (%3)</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of this computer&apos;s network %2 (%3)</source>
        <translation>%1 to adres rozgłoszeniowy sieci tego komputera %2 (%3)</translation>
    </message>
</context>
<context>
    <name>plan</name>
    <message>
        <source>bad name %1 (up to 8 letters A-Z, digits, spaces, - or _)</source>
        <translation>błędna nazwa %1 (do 8 liter A-Z, cyfr, spacji, - lub _)</translation>
    </message>
    <message>
        <source>the price checker takes its address from DHCP: a new address would be lost at its next restart</source>
        <translation>sprawdzarka cen pobiera adres z DHCP: nowy adres zostałby utracony przy jej następnym uruchomieniu</translation>
    </message>
    <message>
        <source>a quote inside a cell that does not start with one</source>
        <translation>cudzysłów wewnątrz komórki, która nie zaczyna się od cudzysłowu</translation>
    </message>
    <message>
        <source>a quote that is not closed</source>
        <translation>niezamknięty cudzysłów</translation>
    </message>
    <message>
        <source>text after a closing quote</source>
        <translation>tekst po cudzysłowie zamykającym</translation>
    </message>
    <message>
        <source>display mode cannot be chosen: the price checker&apos;s type is not known</source>
        <translation>nie można wybrać trybu wyświetlacza: typ sprawdzarki cen jest nieznany</translation>
    </message>
    <message>
        <source>display mode cannot be chosen on this model (it shows %1)</source>
        <translation>w tym modelu nie można wybrać trybu wyświetlacza (wyświetla %1)</translation>
    </message>
    <message>
        <source>line </source>
        <translation>wiersz </translation>
    </message>
    <message>
        <source>lines %1 and %2</source>
        <translation>wiersze %1 i %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 price checkers answer with this MAC (at %2)</source>
        <translation>
            <numerusform>%1 sprawdzarka cen odpowiada z tym adresem MAC (pod %2)</numerusform>
            <numerusform>%1 sprawdzarki cen odpowiadają z tym adresem MAC (pod %2)</numerusform>
            <numerusform>%1 sprawdzarek cen odpowiada z tym adresem MAC (pod %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>address swap with %1: move one of them to a free address first</source>
        <translation>zamiana adresów (%1): najpierw przenieś jedną ze sprawdzarek na wolny adres</translation>
    </message>
    <message>
        <source>%1, which is not in the plan</source>
        <translation>%1, której nie ma w planie</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (wiersz %2)</translation>
    </message>
    <message>
        <source>, which is not answering</source>
        <translation>, która nie odpowiada</translation>
    </message>
    <message>
        <source>, whose line fails</source>
        <translation>, której wiersz jest błędny</translation>
    </message>
    <message>
        <source>, whose line is a conflict</source>
        <translation>, której wiersz jest w konflikcie</translation>
    </message>
    <message>
        <source>, which keeps it</source>
        <translation>, która go zachowuje</translation>
    </message>
    <message>
        <source>%1 is held by %2</source>
        <translation>adres %1 zajmuje %2</translation>
    </message>
    <message>
        <source>its address %1 is shared with %2: give it a free address first</source>
        <translation>jej adres %1 ma też %2: najpierw nadaj jej wolny adres</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>tekst nie jest w UTF-8</translation>
    </message>
    <message>
        <source>column %1 has no title</source>
        <translation>kolumna %1 nie ma tytułu</translation>
    </message>
    <message>
        <source>unknown column %1</source>
        <translation>nieznana kolumna %1</translation>
    </message>
    <message>
        <source>column %1 is a second %2 column</source>
        <translation>kolumna %1 to druga kolumna %2</translation>
    </message>
    <message>
        <source>no mac column</source>
        <translation>brak kolumny mac</translation>
    </message>
    <message>
        <source>bad %1 %2</source>
        <translation>%1: błędna wartość %2</translation>
    </message>
    <message>
        <source>bad MAC %1</source>
        <translation>błędny adres MAC %1</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>adres IP</translation>
    </message>
    <message>
        <source>server&apos;s IP</source>
        <translation>adres IP serwera</translation>
    </message>
    <message>
        <source>router&apos;s IP</source>
        <translation>adres IP bramy</translation>
    </message>
    <message>
        <source>subnet mask</source>
        <translation>maska podsieci</translation>
    </message>
    <message>
        <source>bad display mode %1 (3-lines/free or 2-lines)</source>
        <translation>błędny tryb wyświetlacza %1 (3-lines/free lub 2-lines)</translation>
    </message>
    <message>
        <source>no MAC</source>
        <translation>brak adresu MAC</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>wiersz %1: %2</translation>
    </message>
    <message>
        <source>no header line</source>
        <translation>brak wiersza nagłówka</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 komórka</translation>
    </message>
    <message numerus="yes">
        <source>%1 cells</source>
        <translation>
            <numerusform>%1 komórka</numerusform>
            <numerusform>%1 komórki</numerusform>
            <numerusform>%1 komórek</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 where the header has %2</source>
        <translation>%1, a nagłówek ma ich %2</translation>
    </message>
    <message>
        <source>MAC %1 is already on line %2</source>
        <translation>adres MAC %1 jest już w wierszu %2</translation>
    </message>
    <message>
        <source>IP %1 is already asked for on line %2</source>
        <translation>adres IP %1 jest już wymagany w wierszu %2</translation>
    </message>
    <message>
        <source>no price checker in the plan</source>
        <translation>brak sprawdzarek cen w planie</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>nie wybrano</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>przerwano</translation>
    </message>
    <message>
        <source>%1 is still held by another price checker: the address was not changed</source>
        <translation>adres %1 nadal zajmuje inna sprawdzarka cen: adresu nie zmieniono</translation>
    </message>
    <message>
        <source> after the address change</source>
        <translation> po zmianie adresu</translation>
    </message>
    <message>
        <source>, which is busy</source>
        <translation>, która jest zajęta</translation>
    </message>
    <message>
        <source>, whose password is not known</source>
        <translation>, której hasło nie jest znane</translation>
    </message>
</context>
</TS>
